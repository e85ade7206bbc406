/*
 * Tests the distortion-map generator against the camera model it is built from. Each map pixel
 * holds two floats. The distortion map holds each pixel's undistorted normalized ray, rescaled
 * into the wrapper's window. The undistortion map holds the relative position at which each window
 * point is seen. The helpers read one pixel's pair straight from the packet bytes and move points
 * between normalized and window coordinates. Further cases cover which records, wrappers or sizes
 * give no map, zero size, maps built from optical-parameter packets, and unpacking a map into two
 * per-pixel channel vectors in either coordinate space.
 */
#include "optics/DistortionMapGenerator.h"

#include "OpticsTestSupport.h"
#include "TestCameras.h"
#include "optics/CameraModelPackets.h"
#include "optics/CameraModelWrapperFactory.h"

#include "io/packets/ZuDataStreamCamTrack.h"
#include "io/packets/ZuDataStreamImage.h"
#include "io/packets/ZuDataStreamOpticalParameters.h"
#include "optics/ZuCameraModelWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace zu::optics::testing
{
namespace
{

using ::testing::ElementsAre;
using Generator = DistortionMapGenerator;
using Vector2d = Eigen::Vector2d;

// A type 6 test camera with coefficients -0.05 and 0.01; the corner check at the end of the first
// test relies on this lens pulling corners in.
std::unique_ptr<ZuCameraModelWrapper> BrownWrapper()
{
    return ZuCameraModelWrapper::CreateFromCamera(MakeTestCamera(6, {-0.05, 0.01}));
}

Vector2d MapValue(const ZuDataStreamDistortMap& map, uint32_t x, uint32_t y)
{
    // Reads pixel (x, y) as two floats at byte offset (y * width + x) * 8, for example (0, 35) in
    // a 64-wide map at 35 * 64 * 8 = 17920. The uint64_t keeps the product from wrapping, and
    // memcpy copies the floats out of the byte buffer rather than casting the pointer.
    float pair[2];
    std::memcpy(pair, map.GetImagePtr() + (uint64_t{y} * map.GetWidth() + x) * sizeof(pair), sizeof(pair));
    return {pair[0], pair[1]};
}

// Relative position of map pixel (x, y): corners at 0 and 1.
Vector2d Relative(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    // Subtracting 1.0 makes the division floating point: in a 64 x 36 map, x = 63 gives 1.0 and x
    // = 32 gives 32 / 63, about 0.508. Both sizes must be above 1.
    return {x / (width - 1.0), y / (height - 1.0)};
}

Vector2d ToWindow(const ZuCameraModelWrapper& wrapper, const Vector2d& normalized)
{
    const Vector2d min = wrapper.GetWindowMin();
    const Vector2d size = wrapper.GetWindowMax() - min;
    // Rescales each axis on its own to (p - min) / (max - min), so the window's min lands on 0 and
    // its max on 1; a min of -0.5, a max of 0.5 and p = 0 give 0.5.
    return (normalized - min).cwiseQuotient(size);
}

Vector2d FromWindow(const ZuCameraModelWrapper& wrapper, const Vector2d& window)
{
    const Vector2d min = wrapper.GetWindowMin();
    // Undoes ToWindow: min + w * (max - min).
    return min + window.cwiseProduct(wrapper.GetWindowMax() - min);
}

// The four corners of a 64 x 36 map and (32, 18), which lies half a pixel past the true centre
// (31.5, 17.5) on each axis.
const std::vector<std::pair<uint32_t, uint32_t>> kProbePixels{{0, 0}, {63, 0}, {0, 35}, {63, 35}, {32, 18}};

TEST(DistortionMapGenerator, DistortionMapHoldsEachPixelsRayInTheWindow)
{
    const auto wrapper = BrownWrapper();
    ASSERT_NE(wrapper, nullptr);
    // The timecode is arbitrary and only has to come back unchanged on the packet.
    const auto map = Generator::CreateDistortionMap(*wrapper, 64, 36, 0xABCD1234U);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetWidth(), 64U);
    EXPECT_EQ(map->GetHeight(), 36U);
    // Two channels of four-byte depth is the float pair that MapValue reads.
    EXPECT_EQ(map->GetChannels(), 2);
    EXPECT_EQ(map->GetDepth(), 4);
    EXPECT_EQ(map->GetTimeCode(), 0xABCD1234U);

    for (const auto& [x, y] : kProbePixels)
    {
        // The expected value is worked out apart from the generator: relative pixel position, then
        // the model's undistorted normalized ray, then window coordinates. The 1e-5 tolerance
        // allows for float storage.
        const Vector2d ray = wrapper->GetModel()->RelativeToUndistortedNormalized(Relative(x, y, 64, 36));
        const Vector2d expected = ToWindow(*wrapper, ray);
        EXPECT_NEAR(MapValue(*map, x, y).x(), expected.x(), 1e-5) << x << "," << y;
        EXPECT_NEAR(MapValue(*map, x, y).y(), expected.y(), 1e-5) << x << "," << y;
    }
    // A barrel lens pulls the corners in: their rays lie further out than the pinhole's.
    const Vector2d corner = FromWindow(*wrapper, MapValue(*map, 0, 0));
    // FromWindow puts the stored corner back into normalized units so that it can be compared with
    // the pinhole-only position of relative (0, 0).
    EXPECT_LT(corner.x(), wrapper->GetModel()->RelativeToNormalized({0.0, 0.0}).x());
}

TEST(DistortionMapGenerator, UndistortionMapInvertsTheDistortionMap)
{
    const auto wrapper = BrownWrapper();
    ASSERT_NE(wrapper, nullptr);
    // The timecode 7 is again only echoed back.
    const auto map = Generator::CreateUndistortionMap(*wrapper, 64, 36, 7);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetTimeCode(), 7U);
    for (const auto& [x, y] : kProbePixels)
    {
        // The relative position this window point is seen at, traced back into the window.
        const Vector2d window = Relative(x, y, 64, 36);
        // The stored value is a relative position; the model turns it into a normalized ray, and
        // ToWindow should bring that ray back to this pixel's window point within 2e-3.
        const Vector2d relative = MapValue(*map, x, y);
        const Vector2d back =
            ToWindow(*wrapper, wrapper->GetModel()->RelativeToUndistortedNormalized(relative));
        EXPECT_NEAR(back.x(), window.x(), 2e-3) << x << "," << y;
        EXPECT_NEAR(back.y(), window.y(), 2e-3) << x << "," << y;
    }
}

using zu::utility::geometry::ZuCameraModelParams;

// What a case gives: a map, none, or either (a law that stays finite is the model's own business).
enum class Outcome
{
    // A non-null map is required.
    Map,
    // A null map is required.
    None,
    // The check is skipped and either result passes.
    Either,
};

// One row of the refusal table. The name becomes the test name. The type picks the test camera.
// spoilRecord edits the record before the wrapper is made, spoilWrapper edits the wrapper
// afterwards, and the last two fields are the expected results for each kind of map.
struct NoMapCase
{
    const char* name;
    int type;
    std::function<void(ZuCameraModelParams&)> spoilRecord;
    std::function<void(ZuCameraModelWrapper&)> spoilWrapper;
    uint32_t width;
    uint32_t height;
    Outcome distortionMap;
    Outcome undistortionMap;
};

// No-op spoilers for cases that leave the record or the wrapper as made.
void KeepRecord(ZuCameraModelParams&) {}
void KeepWrapper(ZuCameraModelWrapper&) {}

class NoMap : public ::testing::TestWithParam<NoMapCase>
{
};

TEST_P(NoMap, IsGivenInsteadOfNonFiniteValues)
{
    const NoMapCase& c = GetParam();
    // Type 10 gets the coefficients {0.02, 1.0}; every other type gets {-0.05}.
    auto camera = MakeTestCamera(c.type, c.type == 10 ? std::initializer_list<double>{0.02, 1.0}
                                                      : std::initializer_list<double>{-0.05});
    // The record is spoiled before the factory runs, yet the factory must still return a wrapper,
    // so every refusal tested here comes from the generator.
    c.spoilRecord(camera.modelParams);
    const auto wrapper = CameraModelWrapperFactory::CreateWrapper(camera.modelParams);
    ASSERT_NE(wrapper, nullptr);
    c.spoilWrapper(*wrapper);
    // For Map or None the check asserts that the pointer is non-null exactly when Map is expected;
    // for Either it asserts nothing.
    const auto check = [](const Generator::MapPointer& map, Outcome expected)
    {
        if (expected != Outcome::Either)
        {
            EXPECT_EQ(map != nullptr, expected == Outcome::Map);
        }
    };
    // Both maps come from the same wrapper, with timecode 0.
    check(Generator::CreateDistortionMap(*wrapper, c.width, c.height, 0), c.distortionMap);
    check(Generator::CreateUndistortionMap(*wrapper, c.width, c.height, 0), c.undistortionMap);
}

// Seven cases and only Healthy expects both maps. ZeroSqueeze expects no undistortion map but
// accepts either result for the distortion map. The last lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoMap,
    ::testing::Values(NoMapCase{"WindowWithoutArea", 6, KeepRecord,
                                [](ZuCameraModelWrapper& w) {
                                    // Min and max share y = -0.3, so the window has zero height
                                    // and ToWindow's division would have no extent to divide by on
                                    // that axis.
                                    w.SetDistortionMapWindow({-0.5, -0.3}, {0.5, -0.3});
                                },
                                16, 9, Outcome::None, Outcome::None},
                      NoMapCase{"OneColumn", 6, KeepRecord, KeepWrapper, 1, 9, Outcome::None, Outcome::None},
                      NoMapCase{"OneRow", 6, KeepRecord, KeepWrapper, 16, 1, Outcome::None, Outcome::None},
                      NoMapCase{"PixelModelWithoutReferenceHeight", 12,
                                [](ZuCameraModelParams& p) {
                                    // Zeroes the second value of sizePairs[5] on a type 12 record.
                                    p.sizePairs[5] = {0.036, 0.0};
                                },
                                KeepWrapper, 16, 9, Outcome::None, Outcome::None},
                      NoMapCase{"PixelModelWithoutSensor", 12,
                                [](ZuCameraModelParams& p) {
                                    // Zeroes both values of sizePairs[0] on a type 12 record.
                                    p.sizePairs[0] = {0.0, 0.0};
                                },
                                KeepWrapper, 16, 9, Outcome::None, Outcome::None},
                      NoMapCase{"ZeroSqueeze", 10, [](ZuCameraModelParams& p) { p.parameters[5] = 0.0; },
                                KeepWrapper, 16, 9, Outcome::Either, Outcome::None},
                      NoMapCase{"Healthy", 10, KeepRecord, KeepWrapper, 16, 9, Outcome::Map, Outcome::Map}),
    [](const ::testing::TestParamInfo<NoMapCase>& info) { return std::string(info.param.name); });

TEST(DistortionMapGenerator, ZeroSizeGivesThePacketAsCreated)
{
    const auto wrapper = BrownWrapper();
    // A width of 0 is not refused: the test expects a packet still at the 1 x 1 size it was
    // created with, carrying the timecode. A width of 1 (OneColumn) gives no map at all.
    const auto map = Generator::CreateDistortionMap(*wrapper, 0, 36, 99);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetWidth(), 1U);
    EXPECT_EQ(map->GetHeight(), 1U);
    EXPECT_EQ(map->GetTimeCode(), 99U);
}

// Overloaded per packet type so that each unique_ptr frees its packet through that type's own
// Destroy.
struct PacketDeleter
{
    void operator()(ZuDataStreamOpticalParameters* packet) const
    {
        ZuDataStreamOpticalParameters::Destroy(packet);
    }
    void operator()(ZuDataStreamCamTrack* packet) const { ZuDataStreamCamTrack::Destroy(packet); }
};

TEST(DistortionMapGenerator, MapsFromPacketsTakeTheRecordedTimecode)
{
    const auto wrapper = BrownWrapper();
    ASSERT_NE(wrapper, nullptr);
    std::unique_ptr<ZuDataStreamOpticalParameters, PacketDeleter> optical(
        ZuDataStreamOpticalParameters::Create());
    std::unique_ptr<ZuDataStreamCamTrack, PacketDeleter> tracking(ZuDataStreamCamTrack::Create());
    // The packet-based entry points take no timecode argument, so the timecode is set on the
    // packet after the wrapper's parameters are written into it, and the map must carry it.
    zu::optics::WriteOpticalParameters(*wrapper, *optical);
    optical->GetData().timecode = 0x01020304U;

    // The tracking packet is left as created.
    const auto map = Generator::CreateUndistortionMapFromPackets(*optical, *tracking, 32, 18);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetTimeCode(), 0x01020304U);
    // The packet path must give the same undistortion map as the direct path; the x of pixel (0,
    // 0) is compared within 1e-6.
    const auto same = Generator::CreateUndistortionMap(*wrapper, 32, 18, 0);
    EXPECT_NEAR(MapValue(*map, 0, 0).x(), MapValue(*same, 0, 0).x(), 1e-6);
    EXPECT_NE(Generator::CreateDistortionMapFromPackets(*optical, *tracking, 32, 18), nullptr);

    // With the distortion type changed to 13 the same packets give no map. The LogRecorder
    // captures log output for the rest of the test.
    optical->GetData().distortionType = 13;
    const LogRecorder quiet;
    EXPECT_EQ(Generator::CreateDistortionMapFromPackets(*optical, *tracking, 32, 18), nullptr);
}

// Wraps a packet of the given channel count and four-byte depth, freed through Destroy. values
// must hold width * height * channels floats, for example 4 * 2 * 2 = 16.
std::shared_ptr<ZuDataStreamDistortMap> MakeMap(uint32_t width, uint32_t height,
                                                const std::vector<float>& values,
                                                ZuDataStreamImage::Channels channels = 2)
{
    std::shared_ptr<ZuDataStreamDistortMap> map(ZuDataStreamDistortMap::Create(channels, 4),
                                                [](ZuDataStreamDistortMap* m)
                                                { ZuDataStreamDistortMap::Destroy(m); });
    map->SetSize(width, height);
    std::memcpy(map->GetImagePtr(), values.data(), values.size() * sizeof(float));
    return map;
}

TEST(GetPixelsFromDistortionPacket, StMapTakesPixelCentresAndFlipsY)
{
    // Pixel 0: (0, 1); pixel 1: (1, 0); the rest unused.
    std::vector<float> values(16, 0.5F);
    // Pixel 0 holds (0, 1) and pixel 1 holds (1, 0).
    values[0] = 0.0F;
    values[1] = 1.0F;
    values[2] = 1.0F;
    values[3] = 0.0F;
    const auto map = MakeMap(4, 2, values);
    std::vector<float> first;
    std::vector<float> second;
    // In the ST map, x = 0 gives (0 * 3 + 0.5) / 4 = 0.125 and x = 1 gives 3.5 / 4 = 0.875. y is
    // flipped, so y = 1 gives 0.5 / 2 = 0.25 and y = 0 gives 1.5 / 2 = 0.75. Each vector holds one
    // value per pixel: 4 * 2 = 8.
    ASSERT_TRUE(Generator::GetPixelsFromDistortionPacket(*map, Generator::StMap, first, second));
    ASSERT_EQ(first.size(), 8U);
    EXPECT_EQ(first[0], 0.125F);
    EXPECT_EQ(first[1], 0.875F);
    EXPECT_EQ(second[0], 0.25F);
    EXPECT_EQ(second[1], 0.75F);

    // Normalized space copies the stored values unchanged.
    ASSERT_TRUE(Generator::GetPixelsFromDistortionPacket(*map, Generator::Normalized, first, second));
    EXPECT_EQ(first[1], 1.0F);
    EXPECT_EQ(second[1], 0.0F);
}

TEST(GetPixelsFromDistortionPacket, RefusesUnknownSpacesAndMalformedMaps)
{
    const auto map = MakeMap(4, 2, std::vector<float>(16, 0.5F));
    // first starts with one element, so the check below shows that the outputs are resized to
    // eight zeros even when the call fails.
    std::vector<float> first{1.0F};
    std::vector<float> second;
    {
        ErrorRecorder errors;
        EXPECT_FALSE(
            Generator::GetPixelsFromDistortionPacket(*map, Generator::CoordinateSpace(2), first, second));
        EXPECT_THAT(errors.Records(), ElementsAre(ReportedRecord{-1, "Default", "not implemented"}));
        EXPECT_EQ(first, std::vector<float>(8, 0.0F));
        EXPECT_EQ(second, std::vector<float>(8, 0.0F));
    }
    {
        ErrorRecorder errors;
        // A one-channel map is refused as an invalid map image.
        const auto oneChannel = MakeMap(4, 2, std::vector<float>(8, 0.5F), 1);
        EXPECT_FALSE(Generator::GetPixelsFromDistortionPacket(*oneChannel, Generator::StMap, first, second));
        EXPECT_THAT(errors.Records(), ElementsAre(ReportedRecord{-1, "Default", "invalid map image"}));
    }
}

} // namespace
} // namespace zu::optics::testing
