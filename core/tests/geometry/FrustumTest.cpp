/*
 * Tests how Optical derives fields of view, aspect ratio, sensor size, film offset and normalized
 * centre offset from its frustum edges. They also test how Camera::MakeSymmetric recentres an
 * off-centre frustum, optionally divides the first two model parameters by a scale, and logs when
 * the focal length or sensor size cannot be used. Every case starts from the Frustum helper, so
 * only the four edges vary between tests.
 */
#include "geometry/Camera.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace zu::utility::geometry
{
namespace
{

// The sensor (36 x 24 mm) and the projection centre (0.25, 0.75) are the same in every test, and
// the expected sizes and offsets below are worked from these values.
Optical Frustum(double left, double right, double top, double bottom)
{
    Optical optical;
    optical.left = left;
    optical.right = right;
    optical.top = top;
    optical.bottom = bottom;
    optical.sensorSizeInMM[0] = 36.0;
    optical.sensorSizeInMM[1] = 24.0;
    optical.projectionCenterInNDC[0] = 0.25;
    optical.projectionCenterInNDC[1] = 0.75;
    return optical;
}

TEST(Optical, FieldsOfViewComeFromTheFrustumAtUnitDistance)
{
    const Optical optical = Frustum(-1.0, 1.0, -0.5, 0.5);
    // Width at unit distance is 1 - (-1) = 2, so the half-width is 1 and the angle is 2 * atan(1),
    // which is 90 degrees.
    EXPECT_DOUBLE_EQ(optical.GetHorizontalFieldOfView(), 90.0);
    // Height is 1, so the half-height is 0.5 and the angle is 2 * atan(0.5), converted from
    // radians to degrees.
    EXPECT_DOUBLE_EQ(optical.GetVerticalFieldOfView(), 2.0 * std::atan2(1.0, 2.0) * 57.29577951308232);
}

TEST(Optical, SizesAndOffsetsFollowTheAspectRatio)
{
    const Optical optical = Frustum(-1.0, 1.0, -0.5, 0.5);
    ASSERT_TRUE(optical.GetAspectRatio());
    // Aspect ratio is width 2 over height 1.
    EXPECT_DOUBLE_EQ(*optical.GetAspectRatio(), 2.0);
    // The stored sensor width 36 is kept and the height is derived from the aspect ratio, 36 / 2 =
    // 18, instead of using the stored 24.
    EXPECT_EQ(*optical.GetSensorSize(), Eigen::Vector2d(36.0, 18.0));
    // ((0.5 - 0.25) * 36, (0.75 - 0.5) * 18)
    EXPECT_EQ(*optical.GetFilmOffset(), Eigen::Vector2d(9.0, 4.5));
    EXPECT_EQ(*optical.GetNormalizedCenterOffset(0), Eigen::Vector2d(0.5, 0.5));
    EXPECT_EQ(*optical.GetNormalizedCenterOffset(1), Eigen::Vector2d(0.5, 0.25));
    // An argument of 7 still returns a value, the zero vector, not an empty result.
    EXPECT_EQ(*optical.GetNormalizedCenterOffset(7), Eigen::Vector2d(0.0, 0.0));
}

TEST(Optical, AFrustumWithoutHeightOrACentreOutsideTheImageGivesNothing)
{
    // Top equals bottom, so the height is zero and no aspect ratio exists; everything derived from
    // it is empty too.
    const Optical flat = Frustum(-1.0, 1.0, 0.5, 0.5);
    EXPECT_FALSE(flat.GetAspectRatio());
    EXPECT_FALSE(flat.GetSensorSize());
    EXPECT_FALSE(flat.GetFilmOffset());
    EXPECT_FALSE(flat.GetNormalizedCenterOffset(0));

    Optical outside = Frustum(-1.0, 1.0, -0.5, 0.5);
    // A vertical centre beyond 1 lies outside the image.
    outside.projectionCenterInNDC[1] = 1.5;
    // The sensor size does not depend on the centre, so it is still available.
    EXPECT_TRUE(outside.GetSensorSize());
    EXPECT_FALSE(outside.GetFilmOffset());
    EXPECT_FALSE(outside.GetNormalizedCenterOffset(2));
}

// An off-centre frustum of width 1 (-0.7 to 0.3) and height 0.6, with parameters[0] = 1.0 and
// parameters[1] = 1.5.
Camera FullFrameCamera()
{
    Camera camera;
    camera.optical = Frustum(-0.7, 0.3, -0.2, 0.4);
    camera.modelParams.parameters[0] = 1.0;
    camera.modelParams.parameters[1] = 1.5;
    return camera;
}

TEST(MakeSymmetric, CentresTheFrustumKeepingTheFocalLength)
{
    zu::testing::LogCapture logs;
    Camera camera = FullFrameCamera();
    camera.MakeSymmetric();
    // Usable focal length and sensor size produce no log.
    EXPECT_TRUE(logs.Records().empty());
    EXPECT_DOUBLE_EQ(camera.optical.left, -0.5);
    EXPECT_DOUBLE_EQ(camera.optical.right, 0.5);
    // The width 1 is kept, but the height follows the sensor's 36:24 ratio rather than the old
    // height 0.6: 1 / 1.5 = 2/3, so the edges become +-1/3.
    EXPECT_DOUBLE_EQ(camera.optical.top, -1.0 / 3.0);
    EXPECT_DOUBLE_EQ(camera.optical.bottom, 1.0 / 3.0);
    EXPECT_EQ(camera.optical.projectionCenterInNDC[0], 0.5);
    EXPECT_EQ(camera.optical.projectionCenterInNDC[1], 0.5);
    // Without a scale the focal length is kept exactly.
    EXPECT_EQ(camera.modelParams.parameters[0], 1.0);
}

TEST(MakeSymmetric, AScaleDividesTheFocalLengthFirst)
{
    Camera camera = FullFrameCamera();
    // Scale 2 halves parameters[0] and parameters[1] (1 becomes 0.5, 1.5 becomes 0.75) before
    // recentring, and the half-width doubles to 1. The half-height is again half-width / 1.5 =
    // 2/3.
    camera.MakeSymmetric(2.0);
    EXPECT_DOUBLE_EQ(camera.modelParams.parameters[0], 0.5);
    EXPECT_DOUBLE_EQ(camera.modelParams.parameters[1], 0.75);
    EXPECT_DOUBLE_EQ(camera.optical.left, -1.0);
    EXPECT_DOUBLE_EQ(camera.optical.right, 1.0);
    EXPECT_DOUBLE_EQ(camera.optical.top, -2.0 / 3.0);
    EXPECT_DOUBLE_EQ(camera.optical.bottom, 2.0 / 3.0);
}

TEST(MakeSymmetric, ANonPositiveScaleKeepsTheParameters)
{
    Camera camera = FullFrameCamera();
    // A scale of 0 is not used as a divisor: the parameters stay, and the frustum is recentred as
    // with no scale.
    camera.MakeSymmetric(0.0);
    EXPECT_EQ(camera.modelParams.parameters[1], 1.5);
    EXPECT_DOUBLE_EQ(camera.optical.right, 0.5);
}

TEST(MakeSymmetric, WithoutFocalLengthTheFrustumWidthGivesIt)
{
    zu::testing::LogCapture logs;
    Camera camera = FullFrameCamera();
    camera.modelParams.parameters[0] = 0.0;
    camera.MakeSymmetric();
    ASSERT_EQ(logs.Records().size(), 1u);
    EXPECT_EQ(logs.Records()[0],
              (zu::testing::CapturedLog{
                  log::Level::Warning, "Camera::MakeSymmetric",
                  "The lens' focal length is 0. It will be estimated from the frustum data"}));
    // Focal 36 / (0.3 - -0.7): the frustum keeps its width, now centred.
    EXPECT_DOUBLE_EQ(camera.optical.right, 0.5);
    // The height still follows 36:24.
    EXPECT_DOUBLE_EQ(camera.optical.bottom, 1.0 / 3.0);
}

// Each parameter is a (sensor width, sensor height) pair with a zero or negative side.
class MakeSymmetricWithoutSensor : public ::testing::TestWithParam<std::pair<double, double>>
{
};

TEST_P(MakeSymmetricWithoutSensor, LogsAndChangesNothingEvenWithAScale)
{
    // Both overloads must refuse, including the one that would otherwise divide the parameters.
    for (const bool withScale : {false, true})
    {
        zu::testing::LogCapture logs;
        Camera camera = FullFrameCamera();
        camera.optical.sensorSizeInMM[0] = GetParam().first;
        camera.optical.sensorSizeInMM[1] = GetParam().second;
        // The whole camera is compared afterwards, so a change to any field fails the test.
        const Camera before = camera;
        if (withScale)
        {
            camera.MakeSymmetric(2.0);
        }
        else
        {
            camera.MakeSymmetric();
        }
        EXPECT_EQ(camera, before);
        // parameters[1] stays 1.5, so the sensor check comes before the division by the scale.
        EXPECT_EQ(camera.modelParams.parameters[1], 1.5);
        ASSERT_EQ(logs.Records().size(), 1u);
        EXPECT_EQ(logs.Records()[0],
                  (zu::testing::CapturedLog{log::Level::Error, "Camera::MakeSymmetric",
                                            "Cannot make the frustum symmetric as the sensor size is 0"}));
    }
}

// Covers a zero width, a zero height and a negative width.
INSTANTIATE_TEST_SUITE_P(ZeroOrNegativeSides, MakeSymmetricWithoutSensor,
                         ::testing::Values(std::pair{0.0, 24.0}, std::pair{36.0, 0.0},
                                           std::pair{-36.0, 24.0}));

} // namespace
} // namespace zu::utility::geometry
