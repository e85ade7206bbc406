// RetargetAndMakeSymmetric retargets without the reciprocal fit, whose only trace in a camera (the frustum)
// MakeSymmetric replaces. Held here to the straightforward form (the full retarget, then MakeSymmetric),
// byte for byte in the encoded camera, on every lens type and mode, including cameras whose frustum
// MakeSymmetric keeps or measures. A track retargeted on TBB's workers, whose lens models each keep the
// triangulation of their lens state, gives every camera the bits of that camera retargeted alone.
#include "CameraRig.h"
#include "TestCameras.h"
#include "export/DecodeCamera.h"
#include "export/RetargetCamera.h"
#include "export/RetargetCameraTrack.h"
#include "geometry/CameraArchives.h"
#include "io/ReplacedPayloadSource.h"
#include "srz/SaveArchive.h"
#include "take/Context.h"
#include "zu/testing/CameraTrackBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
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

// Lens states as a take has them: the recording writer's lens moving every frame, then held still for a
// run, then back to an earlier state, on two lens types.
std::vector<Camera> TrackCameras(int32_t lensType)
{
    const recwriter::CameraRig rig(7, lensType);
    std::vector<Camera> cameras;
    for (int frame = 0; frame < 12; ++frame)
        cameras.push_back(rig.CameraAt(frame / 25.0));
    for (int frame = 0; frame < 6; ++frame)
    {
        Camera held = cameras[4];
        held.transform.translation[0] += 0.01 * frame;
        cameras.push_back(held);
    }
    cameras.push_back(cameras[0]);
    return cameras;
}

struct TrackTarget
{
    std::string name;
    uint8_t mode;
    Eigen::Vector2d sensorMm;
    Eigen::Vector2d offsetMm;
};

class RetargetedTrack : public ::testing::TestWithParam<TrackTarget>
{
};

TEST_P(RetargetedTrack, GivesEveryCameraTheBitsOfItsOwnRetarget)
{
    const TrackTarget& target = GetParam();
    take::Context context;
    context.SetRetargetMode(target.mode);
    context.SetRetargetSensorSize(target.sensorMm.x(), target.sensorMm.y());
    context.SetRetargetFilmOffset(target.offsetMm.x(), target.offsetMm.y());
    for (const int32_t lensType : {12, 0})
    {
        SCOPED_TRACE(::testing::Message() << "lens type " << lensType);
        const std::vector<Camera> cameras = TrackCameras(lensType);
        testing::CameraTrackBuilder builder;
        for (std::size_t i = 0; i < cameras.size(); ++i)
            builder.Add(cameras[i], testing::TimecodeAtFrame(i, 25.0), 25.0,
                        1000 + 40 * static_cast<int64_t>(i));
        std::vector<io::SampleHandle> samples = builder.Handles();
        io::ReplacedPayloadSource retargeted;
        ASSERT_TRUE(RetargetCameraSamples(&context, "Camera", samples, retargeted));
        ASSERT_EQ(samples.size(), cameras.size());
        for (std::size_t i = 0; i < cameras.size(); ++i)
        {
            const auto payload = samples[i].GetData();
            const std::optional<Camera> camera =
                DecodeCamera(std::span<const uint8_t>(payload.second, payload.first));
            ASSERT_TRUE(camera);
            EXPECT_EQ(Encoded(*camera),
                      Encoded(Straightforward(cameras[i], target.mode, target.sensorMm, target.offsetMm)))
                << "camera " << i;
        }
    }
}

// The recorded sensor (the retarget that changes the least: every take of the recording writer), the
// recorded areas, and another sensor.
INSTANTIATE_TEST_SUITE_P(Targets, RetargetedTrack,
                         ::testing::Values(TrackTarget{"RecordedSensor", 0, {36.0, 24.0}, {0.0, 0.0}},
                                           TrackTarget{"FirstArea", 2, {}, {}},
                                           TrackTarget{"SecondArea", 3, {}, {}},
                                           TrackTarget{"OtherSensor", 0, {24.0, 13.5}, {0.25, -0.5}}),
                         [](const ::testing::TestParamInfo<TrackTarget>& info) { return info.param.name; });

} // namespace
} // namespace zu::dlvo::exporter
