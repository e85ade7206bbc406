// RetargetAndMakeSymmetric retargets without the reciprocal fit, whose only trace in a camera (the frustum)
// MakeSymmetric replaces. Held here to the straightforward form (the full retarget, then MakeSymmetric),
// byte for byte in the encoded camera, on every lens type and mode, including cameras whose frustum
// MakeSymmetric keeps or measures.
#include "TestCameras.h"
#include "export/RetargetCamera.h"
#include "geometry/CameraArchives.h"
#include "srz/SaveArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zu::dlvo::exporter
{
namespace
{

using utility::geometry::Camera;

std::vector<uint8_t> Encoded(const Camera& camera)
{
    std::vector<uint8_t> bytes;
    srz::SaveArchive(bytes, camera);
    return bytes;
}

Camera Straightforward(const Camera& camera, uint8_t mode, const Eigen::Vector2d& sensorMm,
                       const Eigen::Vector2d& offsetMm)
{
    Camera result = RetargetCameraForMode(camera, mode, sensorMm, offsetMm).value_or(camera);
    result.MakeSymmetric();
    return result;
}

struct RetargetCase
{
    std::string name;
    Camera camera;
};

std::vector<RetargetCase> Cases()
{
    std::vector<RetargetCase> cases;
    for (int type = 0; type <= 12; ++type)
    {
        Camera camera = optics::testing::MakeTestCamera(type, {0.02, -0.004, 0.001});
        camera.optical.retargetSensorSizeA[0] = 36.0;
        camera.optical.retargetSensorSizeA[1] = 24.0;
        camera.optical.retargetSensorSizeB[0] = 30.0;
        camera.optical.retargetSensorSizeB[1] = 18.0;
        camera.optical.retargetFilmOffsetB[0] = 0.5;
        cases.push_back({"Type" + std::to_string(type), camera});
    }
    // No focal length: MakeSymmetric measures it on the retargeted frustum.
    Camera noFocal = cases[12].camera;
    noFocal.modelParams.parameters[0] = 0.0;
    cases.push_back({"NoFocal", noFocal});
    // No sensor: MakeSymmetric keeps the frustum.
    Camera noSensor = cases[9].camera;
    noSensor.optical.sensorSizeInMM[0] = 0.0;
    cases.push_back({"NoSensor", noSensor});
    return cases;
}

class RetargetForms : public ::testing::TestWithParam<RetargetCase>
{
};

TEST_P(RetargetForms, EveryModeGivesTheStraightforwardCamera)
{
    const Camera& camera = GetParam().camera;
    // Mode 0 with the recorded sensor (an identity retarget) and with another one; the recorded areas; and
    // a mode that does not retarget.
    const struct
    {
        uint8_t mode;
        Eigen::Vector2d sensorMm;
        Eigen::Vector2d offsetMm;
    } targets[] = {{0, {36.0, 24.0}, {0.0, 0.0}},
                   {0, {24.0, 13.5}, {0.25, -0.5}},
                   {2, {}, {}},
                   {3, {}, {}},
                   {1, {10.0, 5.0}, {}}};
    for (const auto& target : targets)
    {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << int(target.mode) << ", sensor " << target.sensorMm.x());
        EXPECT_EQ(Encoded(RetargetAndMakeSymmetric(camera, target.mode, target.sensorMm, target.offsetMm)),
                  Encoded(Straightforward(camera, target.mode, target.sensorMm, target.offsetMm)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, RetargetForms, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RetargetCase>& info) { return info.param.name; });

} // namespace
} // namespace zu::dlvo::exporter
