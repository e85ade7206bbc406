// The compact form the retargeted cameras are held in: a camera goes through it with the same bits as
// through the text archive a recording carries (text -> camera -> compact -> camera equals text -> camera
// -> text -> camera), and a number the text form would not give back keeps the camera in text.
#include "TestCameras.h"
#include "export/DecodeCamera.h"
#include "geometry/CameraArchives.h"
#include "srz/SaveArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zu::dlvo::exporter
{
namespace
{

using utility::geometry::Camera;

// The text archive: 17 significant digits, so two finite doubles give the same text only with the same
// bits (the sign of a zero included).
std::vector<uint8_t> Text(const Camera& camera)
{
    std::vector<uint8_t> bytes;
    srz::SaveArchive(bytes, camera);
    return bytes;
}

std::vector<uint8_t> Payload(const Camera& camera)
{
    std::vector<uint8_t> bytes;
    AppendCameraPayload(camera, bytes);
    return bytes;
}

struct FormCase
{
    std::string name;
    Camera camera;
    bool compact;
};

std::vector<FormCase> FormCases()
{
    std::vector<FormCase> cases;
    for (const int type : {0, 3, 7, 12})
    {
        Camera camera = optics::testing::MakeTestCamera(type, {0.02, -0.004, 1.0 / 3.0});
        camera.transform.translation[0] = 0.1 + 0.2;
        camera.optical.left = -0.0;
        camera.lensEncoder.zoom.mappedValue = 1e300;
        cases.push_back({"Type" + std::to_string(type), camera, true});
    }
    Camera subnormal = cases[0].camera;
    subnormal.optical.retargetFilmOffsetB[1] = std::numeric_limits<double>::denorm_min();
    cases.push_back({"Subnormal", subnormal, false});
    Camera infinite = cases[0].camera;
    infinite.optical.right = std::numeric_limits<double>::infinity();
    cases.push_back({"Infinite", infinite, false});
    Camera notANumber = cases[0].camera;
    notANumber.modelParams.lensValues[4] = std::nan("");
    cases.push_back({"NotANumber", notANumber, false});
    return cases;
}

class CompactCameraForm : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(CompactCameraForm, DecodesAsTheTextArchiveWould)
{
    const std::vector<uint8_t> payload = Payload(GetParam().camera);
    EXPECT_EQ(IsCompactCamera(payload), GetParam().compact);
    if (!GetParam().compact)
    {
        EXPECT_EQ(payload, Text(GetParam().camera));
    }
    const std::optional<Camera> fromPayload = DecodeCamera(payload);
    const std::optional<Camera> fromText = DecodeCamera(Text(GetParam().camera));
    ASSERT_EQ(fromPayload.has_value(), fromText.has_value());
    if (fromText)
    {
        EXPECT_EQ(Text(*fromPayload), Text(*fromText));
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CompactCameraForm, ::testing::ValuesIn(FormCases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// A recorded camera through the compact form has the bits it has through its own text archive again.
TEST(CompactCamera, ARecordedCameraKeepsItsBits)
{
    const std::optional<Camera> recorded =
        DecodeCamera(Text(optics::testing::MakeTestCamera(12, {0.01, -0.002})));
    ASSERT_TRUE(recorded);
    const std::vector<uint8_t> payload = Payload(*recorded);
    ASSERT_TRUE(IsCompactCamera(payload));
    const std::optional<Camera> throughCompact = DecodeCamera(payload);
    const std::optional<Camera> throughText = DecodeCamera(Text(*recorded));
    ASSERT_TRUE(throughCompact && throughText);
    EXPECT_EQ(Text(*throughCompact), Text(*throughText));
}

// A compact form with a byte short or a byte over is no camera.
TEST(CompactCamera, BytesShortOrOverAreRefused)
{
    std::vector<uint8_t> payload = Payload(optics::testing::MakeTestCamera(3));
    ASSERT_TRUE(IsCompactCamera(payload));
    std::vector<uint8_t> over = payload;
    over.push_back(0);
    payload.pop_back();
    EXPECT_FALSE(DecodeCamera(payload));
    EXPECT_FALSE(DecodeCamera(over));
    EXPECT_FALSE(DecodeCamera(std::vector<uint8_t>{kCompactCameraMark}));
}

} // namespace
} // namespace zu::dlvo::exporter
