/*
 * Checks the conversions between stream packets and camera model data. MakeCameraModelParams and
 * MakeCamera read an optical-parameters packet and a camera-tracking packet,
 * CreateWrapperFromPackets builds a wrapper from the same pair, and WriteOpticalParameters writes
 * a wrapper back into an optical packet. The PacketConversion fixture fills one packet of each
 * kind with distinct values, so each output field can be traced to its source. The writer tests
 * build their wrappers from MakeRecord instead. Packets come from Create and are released through
 * PacketDeleter.
 */
#include "optics/CameraModelPackets.h"

#include "FactoryTestSupport.h"

#include "io/packets/ZuDataStreamCamTrack.h"
#include "io/packets/ZuDataStreamOpticalParameters.h"
#include "optics/CameraModelWrapperFactory.h"
#include "optics/ZuCameraModelWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace zu::factory::testing
{
namespace
{

using ::testing::ElementsAre;
using zu::utility::geometry::ZuCameraModelParams;

// Lets std::unique_ptr release both packet kinds through their own Destroy; overload resolution on
// the pointer type picks the matching one.
struct PacketDeleter
{
    void operator()(ZuDataStreamOpticalParameters* packet) const
    {
        ZuDataStreamOpticalParameters::Destroy(packet);
    }
    void operator()(ZuDataStreamCamTrack* packet) const { ZuDataStreamCamTrack::Destroy(packet); }
};

using OpticalPacket = std::unique_ptr<ZuDataStreamOpticalParameters, PacketDeleter>;
using TrackingPacket = std::unique_ptr<ZuDataStreamCamTrack, PacketDeleter>;

class PacketConversion : public ::testing::Test
{
protected:
    // Each retarget pair holds a zero or negative component on one side, so the per-component
    // fallback can be seen. The frustum edges all differ, so a swapped edge would be caught.
    PacketConversion()
        : optical_(ZuDataStreamOpticalParameters::Create()), tracking_(ZuDataStreamCamTrack::Create())
    {
        OpticalParametersPacket& record = optical_->GetData();
        record.imageCenterX = 0.51;
        record.imageCenterY = 0.49;
        record.distortionType = 6;
        record.sensorSize[0] = 35.9;
        record.sensorSize[1] = 24.1;
        record.resolution[0] = 1920;
        record.resolution[1] = 1080;
        record.frustumTop = -0.3;
        record.frustumBottom = 0.31;
        record.frustumLeft = -0.52;
        record.frustumRight = 0.53;
        // Fills the sixteen slots with 0.01 to 0.16 so each index is distinct. The first four are
        // then overwritten, which leaves index 4 at 0.05 for the wrapper test.
        for (int i = 0; i < 16; ++i)
        {
            record.parameters[i] = 0.01 * (i + 1);
        }
        record.parameters[0] = 0.9;
        record.parameters[1] = 1.6;
        record.parameters[2] = 0.5;
        record.parameters[3] = 0.5;
        record.retargetSensorSizeA[0] = 0.0;
        record.retargetSensorSizeA[1] = 24.0;
        record.retargetFilmOffsetA[0] = -1.5F;
        record.retargetFilmOffsetA[1] = -0.25F;
        record.retargetSensorSizeB[0] = 30.0;
        record.retargetSensorSizeB[1] = -2.0;
        record.retargetFilmOffsetB[0] = 0.5F;
        record.retargetFilmOffsetB[1] = -2.0F;
        record.sixthSizePair[0] = 0.0F;
        record.sixthSizePair[1] = 20.0F;
        record.timecode = 0x10203040;

        ::TrackingPacket& track = tracking_->GetData();
        track.zoomNormalized = 0.25;
        track.zoomMapped = 35.0;
        track.focusNormalized = 0.4;
        track.focusMapped = 2.5;
        track.irisNormalized = 0.7;
        track.irisMapped = 2.8;
        // Filled 1 to 9 in order, so a row-major read gives rotation[r][c] == 3*r + c + 1; for
        // example [1][2] is 6 and [2][1] is 8.
        for (int i = 0; i < 9; ++i)
        {
            track.rotation[i] = i + 1.0;
        }
        track.translation[0] = 10.0;
        track.translation[1] = 20.0;
        track.translation[2] = 30.0;
    }

    OpticalPacket optical_;
    TrackingPacket tracking_;
};

TEST_F(PacketConversion, ParameterRecordConvertsMillimetresWithFallbacks)
{
    // The packet holds sizes and offsets in millimetres and the record holds metres, so each value
    // is divided by 1000.
    const ZuCameraModelParams params = zu::utility::geometry::MakeCameraModelParams(*optical_, *tracking_);
    EXPECT_EQ(params.distortionType, 6);
    EXPECT_EQ(params.resolution, Eigen::Vector2i(1920, 1080));
    EXPECT_EQ(params.carriedValue1, 0);
    EXPECT_EQ(params.carriedValue2, 0);
    EXPECT_EQ(params.sizePairs[0], Eigen::Vector2d(35.9 / 1000.0, 24.1 / 1000.0));
    // Each component falls back to the sensor on its own; offsets are kept, negative or not.
    EXPECT_EQ(params.sizePairs[1], Eigen::Vector2d(35.9 / 1000.0, 0.024));
    EXPECT_EQ(params.sizePairs[2], Eigen::Vector2d(-1.5 / 1000.0, -0.25 / 1000.0));
    // Sensor B's height of -2 mm is non-positive, so it falls back to the sensor height of 24.1
    // mm, while its width of 30 mm becomes 0.03. A negative component is replaced, not only a zero
    // one.
    EXPECT_EQ(params.sizePairs[3], Eigen::Vector2d(0.03, 24.1 / 1000.0));
    EXPECT_EQ(params.sizePairs[4], Eigen::Vector2d(0.5 / 1000.0, -2.0 / 1000.0));
    EXPECT_EQ(params.sizePairs[5], Eigen::Vector2d(35.9 / 1000.0, 0.02));
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(params.parameters[i], optical_->GetData().parameters[i]) << i;
    }
    // The lens values are ordered mapped then normalized for each axis: zoom 35 and 0.25, focus
    // 2.5 and 0.4, iris 2.8 and 0.7.
    EXPECT_THAT(params.lensValues, ElementsAre(35.0, 0.25, 2.5, 0.4, 2.8, 0.7));
    EXPECT_EQ(params.transform.translation[2], 30.0);
    EXPECT_EQ(params.transform.rotation[0][0], 1.0);
    EXPECT_EQ(params.transform.rotation[1][2], 6.0);
    EXPECT_EQ(params.transform.rotation[2][1], 8.0);
}

// Unlike the retarget pairs, the primary sensor size has no fallback: -36 mm becomes -0.036 m and
// 0 stays 0.
TEST_F(PacketConversion, SensorSizeIsTakenUnchecked)
{
    optical_->GetData().sensorSize[0] = -36.0;
    optical_->GetData().sensorSize[1] = 0.0;
    const ZuCameraModelParams params = zu::utility::geometry::MakeCameraModelParams(*optical_, *tracking_);
    EXPECT_EQ(params.sizePairs[0], Eigen::Vector2d(-0.036, 0.0));
}

TEST_F(PacketConversion, CameraKeepsTheOpticsInMillimetres)
{
    // Takes tracking first and optical second, the reverse of MakeCameraModelParams. The optical
    // block keeps the packet values in millimetres, with no fallback, so the zero width and the
    // negative height survive.
    const auto camera = zu::utility::geometry::MakeCamera(*tracking_, *optical_);
    EXPECT_EQ(camera.optical.left, -0.52);
    EXPECT_EQ(camera.optical.right, 0.53);
    EXPECT_EQ(camera.optical.top, -0.3);
    EXPECT_EQ(camera.optical.bottom, 0.31);
    EXPECT_THAT(camera.optical.sensorSizeInMM, ElementsAre(35.9, 24.1));
    EXPECT_THAT(camera.optical.retargetSensorSizeA, ElementsAre(0.0, 24.0));
    EXPECT_THAT(camera.optical.retargetFilmOffsetA, ElementsAre(-1.5, -0.25));
    EXPECT_THAT(camera.optical.retargetSensorSizeB, ElementsAre(30.0, -2.0));
    EXPECT_THAT(camera.optical.retargetFilmOffsetB, ElementsAre(0.5, -2.0));
    EXPECT_THAT(camera.optical.projectionCenterInNDC, ElementsAre(0.51, 0.49));
    EXPECT_EQ(camera.lensEncoder.zoom.normalized, 0.25);
    EXPECT_EQ(camera.lensEncoder.zoom.mappedValue, 35.0);
    EXPECT_EQ(camera.lensEncoder.iris.normalized, 0.7);
    EXPECT_EQ(camera.lensEncoder.iris.mappedValue, 2.8);
    EXPECT_TRUE(camera.transform == camera.modelParams.transform);
    EXPECT_TRUE(camera.modelParams == zu::utility::geometry::MakeCameraModelParams(*optical_, *tracking_));
}

TEST_F(PacketConversion, WrapperFromPacketsIsSeeded)
{
    const auto wrapper = CameraModelWrapperFactory::CreateWrapperFromPackets(*optical_, *tracking_);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetDistortionType(), 6);
    // With a single tracking sample, the zoom range is that one mapped value at both ends.
    EXPECT_EQ(wrapper->GetZoomValueRange(), Eigen::Vector2d(35.0, 35.0));
    EXPECT_NEAR(wrapper->GetDistortParameters()[4], 0.05, 1e-15);
}

// The packet receives the stored sizes in millimetres. The window minimum becomes the frustum's
// left and top, and the window maximum its right and bottom.
TEST(WriteOpticalParameters, WritesStoredSizesAndTheWindowAsFrustum)
{
    const auto wrapper = CameraModelWrapperFactory::CreateWrapper(MakeRecord(6));
    ASSERT_NE(wrapper, nullptr);
    wrapper->SetSqueezeType(1);
    wrapper->SetSqueezeApplied(true);
    OpticalPacket packet(ZuDataStreamOpticalParameters::Create());
    zu::optics::WriteOpticalParameters(*wrapper, *packet);

    const OpticalParametersPacket& record = packet->GetData();
    EXPECT_EQ(record.horizontalFieldOfView, wrapper->GetFieldOfView().x());
    EXPECT_EQ(record.verticalFieldOfView, wrapper->GetFieldOfView().y());
    EXPECT_EQ(record.imageCenterX, wrapper->GetCentre().x());
    EXPECT_EQ(record.distortionType, 6);
    EXPECT_THAT(record.sensorSize, ElementsAre(36.0, 24.0));
    EXPECT_THAT(record.resolution, ElementsAre(1920U, 1080U));
    // The aspect ratio is width over height of the stored resolution, 1920/1080 ≈ 1.778.
    EXPECT_EQ(record.aspectRatio, 1920.0 / 1080.0);
    EXPECT_EQ(record.frustumTop, wrapper->GetWindowMin().y());
    EXPECT_EQ(record.frustumBottom, wrapper->GetWindowMax().y());
    EXPECT_EQ(record.frustumLeft, wrapper->GetWindowMin().x());
    EXPECT_EQ(record.frustumRight, wrapper->GetWindowMax().x());
    EXPECT_LT(record.frustumLeft, record.frustumRight);
    EXPECT_EQ(record.parameters[0], wrapper->GetDistortParameters()[0]);
    // A type-6 wrapper holds ten distortion parameters, so index 10 lies past them and reads zero.
    EXPECT_EQ(record.parameters[10], 0.0);
    EXPECT_THAT(record.retargetSensorSizeA, ElementsAre(30.0, 20.0));
    EXPECT_THAT(record.retargetFilmOffsetA, ElementsAre(1.0F, -2.0F));
    EXPECT_THAT(record.retargetSensorSizeB, ElementsAre(34.0, 22.0));
    EXPECT_THAT(record.retargetFilmOffsetB, ElementsAre(-0.5F, 1.5F));
    EXPECT_THAT(record.sixthSizePair, ElementsAre(36.0F, 24.0F));
}

// A zero height gives no aspect ratio, so -1 is stored. The resolution and distortion type are
// still written, and exactly one error line is logged.
TEST(WriteOpticalParameters, ZeroHeightGivesAspectMinusOneAndAnError)
{
    ZuCameraModelParams record = MakeRecord(6);
    record.resolution = {1920, 0};
    const auto wrapper = CameraModelWrapperFactory::CreateWrapper(record);
    ASSERT_NE(wrapper, nullptr);
    OpticalPacket packet(ZuDataStreamOpticalParameters::Create());

    // Created after the wrapper is built, so it captures only the writer's lines.
    LogRecorder recorder;
    zu::optics::WriteOpticalParameters(*wrapper, *packet);

    EXPECT_EQ(packet->GetData().aspectRatio, -1.0);
    EXPECT_THAT(packet->GetData().resolution, ElementsAre(1920U, 0U));
    EXPECT_EQ(packet->GetData().distortionType, 6);
    EXPECT_THAT(recorder.Lines(), ElementsAre(LogLine{zu::log::Level::Error, "CameraModelFactory",
                                                      "Image resolution Y was zero! Invalid aspect ratio."}));
}

} // namespace
} // namespace zu::factory::testing
