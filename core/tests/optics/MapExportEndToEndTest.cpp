/*
 * Takes each recorded lens type from a recording to EXR files read back through OpenEXR. Two
 * samples are recorded, a wrapper is built from the second, and distortion and undistortion maps
 * are generated at the full frame size. Each map is written in ST-map space to its own track
 * folder and read back. The test checks the channels, compression and windows, and that five probe
 * pixels equal the ST conversion of the map's own values. It ends by checking that the distortion
 * map's centre looks down the middle of the window and that nothing was reported.
 */
#include "optics/DistortionMapGenerator.h"

#include "OpticsTestSupport.h"
#include "RecordedSamples.h"

#include "io/packets/ZuDataStreamImage.h"
#include "optics/ZuCameraModelWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace zu::optics::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Generator = DistortionMapGenerator;

// The frame matches the map size, so the EXR data and display windows cover the whole map with no
// crop.
constexpr uint32_t kWidth = 192;
constexpr uint32_t kHeight = 108;

// Reads one pixel's float pair at byte offset (y * width + x) * 8.
Eigen::Vector2f MapValue(const ZuDataStreamDistortMap& map, uint32_t x, uint32_t y)
{
    float pair[2];
    std::memcpy(pair, map.GetImagePtr() + (uint64_t{y} * map.GetWidth() + x) * sizeof(pair), sizeof(pair));
    return {pair[0], pair[1]};
}

// Each recorded lens type, from the recording file to EXR files read back by OpenEXR.
class MapExportEndToEnd : public ::testing::TestWithParam<int>
{
protected:
    // Each test gets its own folder; errors_ collects every record reported during the test and is
    // checked at the end.
    TemporaryFolder folder_;
    ErrorRecorder errors_;
};

TEST_P(MapExportEndToEnd, RecordedSampleBecomesReadableExrMaps)
{
    const auto cameras = RecordCameras(folder_.Path() / "recordings", GetParam(), 2);
    ASSERT_EQ(cameras.size(), 2U);
    const auto wrapper = ZuCameraModelWrapper::CreateFromCamera(cameras[1]);
    ASSERT_NE(wrapper, nullptr);
    // The lens type read back from the recording must be the one the case asked for.
    ASSERT_EQ(wrapper->GetDistortionType(), GetParam());

    const std::pair<const char*, Generator::MapPointer> maps[] = {
        {"LensDistortion", Generator::CreateDistortionMap(*wrapper, kWidth, kHeight, 0x11223344U)},
        {"LensUndistortion", Generator::CreateUndistortionMap(*wrapper, kWidth, kHeight, 0x11223344U)}};
    for (const auto& [track, map] : maps)
    {
        SCOPED_TRACE(track);
        ASSERT_NE(map, nullptr);
        const auto path = folder_.Path() / "export" / track / "frame_0001.exr";
        // Each map goes under its own track name in a folder that did not exist before, with frame
        // size equal to map size.
        ASSERT_TRUE(Generator::WriteDistortionMapEXR(path.string(), *map, Generator::StMap, kWidth, kHeight));

        const ExrImage image = ReadExr(path);
        EXPECT_THAT(image.channelNames, ElementsAre("G", "R"));
        EXPECT_THAT(image.channelTypes, ElementsAre(Imf::FLOAT, Imf::FLOAT));
        EXPECT_EQ(image.header.compression(), Imf::ZIP_COMPRESSION);
        const Imath::Box2i window(Imath::V2i(0, 0), Imath::V2i(kWidth - 1, kHeight - 1));
        EXPECT_EQ(image.header.dataWindow(), window);
        EXPECT_EQ(image.header.displayWindow(), window);
        for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{0, 0},
                                   {kWidth - 1, 0},
                                   {0, kHeight - 1},
                                   {kWidth - 1, kHeight - 1},
                                   {kWidth / 2, kHeight / 2}})
        {
            const Eigen::Vector2f value = MapValue(*map, x, y);
            const float w = static_cast<float>(kWidth);
            const float h = static_cast<float>(kHeight);
            // The ST conversion worked by hand. For pixel (0, 0) with stored x = 0, red is 0.5 /
            // 192; y is flipped, so stored y = 0 gives green 107.5 / 108. The exact comparison
            // needs the same float arithmetic as the writer.
            EXPECT_EQ(image.Red(x, y), ((w - 1.0F) * value.x() + 0.5F) / w) << x << "," << y;
            EXPECT_EQ(image.Green(x, y), ((h - 1.0F) * (1.0F - value.y()) + 0.5F) / h) << x << "," << y;
        }
    }
    // The centre of the distortion map sees the optical axis: the middle of a centred window.
    const Eigen::Vector2f centre = MapValue(*maps[0].second, kWidth / 2, kHeight / 2);
    // At 96, 54 the probe sits half a pixel past the exact centre, which the 0.01 tolerance
    // absorbs.
    EXPECT_NEAR(centre.x(), 0.5F, 0.01F);
    EXPECT_NEAR(centre.y(), 0.5F, 0.01F);
    EXPECT_THAT(errors_.Records(), IsEmpty());
}

// Lens types 6 and 12, with tests named Type6 and Type12.
INSTANTIATE_TEST_SUITE_P(LensTypes, MapExportEndToEnd, ::testing::Values(6, 12),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Type" + std::to_string(info.param); });

} // namespace
} // namespace zu::optics::testing
