/*
 * Tests WriteDistortionMapExr, which writes a recorded distortion-map packet to an EXR file, and
 * the base DistortionMapEXRView, which decodes such packets from payloads and writes them by
 * label. MakePacket builds packets whose pixels encode their own coordinates, so
 * ExpectPacketPixels can check every pixel exactly. MakeOpticalPacket fills the lens type and
 * parameters with distinct values, so each header attribute can be traced back to its parameter.
 * The tests cover the standard header, the added lens attributes, refusal of packets without two
 * floats per pixel, and the view writing files named by label.
 */
#include "export/outputs/exr/DistortionMapEXRView.h"
#include "export/outputs/exr/WriteDistortionMapExr.h"

#include "ExrTestSupport.h"

#include "io/packets/DistortMapArchive.h"
#include "io/packets/ZuDataStreamImage.h"
#include "io/packets/ZuDataStreamOpticalParameters.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <ImfAttribute.h>
#include <ImfCompression.h>
#include <ImfDoubleAttribute.h>
#include <ImfIntAttribute.h>
#include <ImfLineOrder.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::exr::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zu::testing::CapturedError;

using MapPointer = std::shared_ptr<ZuDataStreamDistortMap>;

// A w x h packet with `channels` floats per pixel; pixel (x, y) holds (x + 0.25, y + 0.5, 99, ...).
MapPointer MakePacket(uint32_t width, uint32_t height, uint16_t channels = 2)
{
    // Packets come from Create and must be released with Destroy, so the shared_ptr carries that
    // call as its deleter.
    MapPointer map(ZuDataStreamDistortMap::Create(channels, sizeof(float)),
                   [](ZuDataStreamDistortMap* packet) { ZuDataStreamDistortMap::Destroy(packet); });
    // The size must be set before the copy below, which writes width * height * channels floats
    // into the image buffer.
    map->SetSize(width, height);
    std::vector<float> values;
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const float pixel[] = {static_cast<float>(x) + 0.25F, static_cast<float>(y) + 0.5F};
            for (uint16_t c = 0; c < channels; ++c)
            {
                // Any channel past the second holds 99, so a writer that ignored the stride would
                // show 99 in the image.
                values.push_back(c < 2 ? pixel[c] : 99.0F);
            }
        }
    }
    std::memcpy(map->GetImagePtr(), values.data(), values.size() * sizeof(float));
    return map;
}

std::shared_ptr<ZuDataStreamOpticalParameters> MakeOpticalPacket()
{
    std::shared_ptr<ZuDataStreamOpticalParameters> optical(
        ZuDataStreamOpticalParameters::Create(),
        [](ZuDataStreamOpticalParameters* packet) { ZuDataStreamOpticalParameters::Destroy(packet); });
    // Parameters get 0.5, 1.5, 2.5, and so on, so each attribute value reveals which parameter
    // index it came from.
    optical->GetData().distortionType = 6;
    for (int i = 0; i < 16; ++i)
    {
        optical->GetData().parameters[i] = 0.5 + i;
    }
    return optical;
}

void ExpectPacketPixels(const ExrMap& image, int width, int height)
{
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Exact equality holds because the floats are written and read without conversion;
            // ASSERT stops at the first bad pixel instead of reporting all of them.
            ASSERT_EQ(image.Red(x, y), static_cast<float>(x) + 0.25F) << x << "," << y;
            ASSERT_EQ(image.Green(x, y), static_cast<float>(y) + 0.5F) << x << "," << y;
        }
    }
}

class PacketMapWriterTest : public ::testing::Test
{
protected:
    zu::testing::TemporaryFolder folder_;
    zu::testing::ErrorCapture errors_;
};

TEST_F(PacketMapWriterTest, WritesThePacketWithTheStandardHeader)
{
    // A third channel is skipped by the strides.
    for (const uint16_t channels : {2, 3})
    {
        // The "new" subfolder does not exist yet, so a successful write shows that the writer
        // creates missing folders.
        const auto path = folder_ / "new" / ("map" + std::to_string(channels) + ".exr");
        ASSERT_TRUE(exr::WriteDistortionMapExr(path.string(), *MakePacket(5, 3, channels), nullptr));
        const ExrMap image = ReadExrMap(path);
        EXPECT_THAT(image.channelNames, ElementsAre("G", "R"));
        EXPECT_THAT(image.channelTypes, ElementsAre(Imf::FLOAT, Imf::FLOAT));
        EXPECT_EQ(image.header.compression(), Imf::ZIP_COMPRESSION);
        EXPECT_EQ(image.header.lineOrder(), Imf::INCREASING_Y);
        EXPECT_EQ(image.header.pixelAspectRatio(), 1.0F);
        EXPECT_EQ(image.header.screenWindowCenter(), Imath::V2f(0.0F, 0.0F));
        EXPECT_EQ(image.header.screenWindowWidth(), 1.0F);
        // A 5 x 3 packet gives a data window from (0, 0) to (4, 2).
        EXPECT_EQ(image.header.dataWindow(), Imath::Box2i(Imath::V2i(0, 0), Imath::V2i(4, 2)));
        EXPECT_EQ(image.header.displayWindow(), image.header.dataWindow());
        // Without an optical packet no lens attributes are added.
        EXPECT_EQ(image.header.find("DistortType"), image.header.end());
        ExpectPacketPixels(image, 5, 3);
    }
    EXPECT_THAT(errors_.Records(), IsEmpty());
}

TEST_F(PacketMapWriterTest, OpticalPacketAddsTheElevenLensAttributes)
{
    const auto path = folder_ / "lens.exr";
    ASSERT_TRUE(exr::WriteDistortionMapExr(path.string(), *MakePacket(4, 4), MakeOpticalPacket().get()));
    const ExrMap image = ReadExrMap(path);
    const auto* type = image.header.findTypedAttribute<Imf::IntAttribute>("DistortType");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->value(), 6);
    // Names in parameter order: the attribute at position i must hold 0.5 + i, so fx is 0.5 and K2
    // is 9.5; with DistortType that makes eleven.
    const char* names[] = {"fx", "fwidth", "fy", "fheight", "cx", "cwidth", "cy", "cheight", "K1", "K2"};
    for (int i = 0; i < 10; ++i)
    {
        const auto* attribute = image.header.findTypedAttribute<Imf::DoubleAttribute>(names[i]);
        ASSERT_NE(attribute, nullptr) << names[i];
        EXPECT_EQ(attribute->value(), 0.5 + i) << names[i];
    }
}

TEST_F(PacketMapWriterTest, PacketsWithoutTwoFloatsPerPixelAreRefused)
{
    // A packet with one float per pixel is refused.
    EXPECT_FALSE(exr::WriteDistortionMapExr((folder_ / "one.exr").string(), *MakePacket(4, 4, 1), nullptr));
    // Created but never filled: the header claims a pixel the packet does not store.
    const MapPointer unfilled(ZuDataStreamDistortMap::Create(2, sizeof(float)),
                              [](ZuDataStreamDistortMap* packet)
                              { ZuDataStreamDistortMap::Destroy(packet); });
    // Both refusals return false before a file is created, which the checks below confirm.
    EXPECT_FALSE(exr::WriteDistortionMapExr((folder_ / "none.exr").string(), *unfilled, nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "one.exr"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "none.exr"));
}

// The base view writes recorded packets to the track "LensDistortion".
TEST_F(PacketMapWriterTest, BaseViewWritesRecordedPacketsByLabel)
{
    const time::TimecodeRange range;
    // The "###" template pads labels to three digits, so label 12 becomes take_012.exr under the
    // LensDistortion track.
    const DistortionMapEXRView view(OutputConfig((folder_ / "<track>" / "<take_name>_###").string(), 3,
                                                 "take", range, folder_.Path().string()),
                                    true, false, range, false, 1);
    EXPECT_STREQ(DistortionMapEXRView::Name(), "DistortionMapEXRView");
    std::vector<uint8_t> payload;
    // The packet is serialized the way a recording stores it, so Process exercises the real
    // decoding path.
    io::SaveDistortMap(*MakePacket(6, 2), payload);
    view.Process(payload, 12);
    // An empty payload cannot be decoded and is reported under its label, 13, while label 12 is
    // still written.
    view.Process({}, 13);

    ExpectPacketPixels(ReadExrMap(folder_ / "LensDistortion" / "take_012.exr"), 6, 2);
    EXPECT_THAT(errors_.Records(),
                ElementsAre(CapturedError{1, "EXR", "failed to deserialize camera sample 13"}));
}

} // namespace
} // namespace zu::dlvo::exporter::exr::testing
