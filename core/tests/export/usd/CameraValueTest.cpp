/*
 * Checks CameraValue. It verifies the fallback values and
 * SetPerspectiveFromAspectRatioAndFieldOfView, which derives the apertures and the focal length
 * from an aspect ratio, a field of view measured along one direction, and a width. It also
 * switches the projection to perspective.
 */
#include "export/outputs/usd/CameraSchema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zu::dlvo::exporter::usd
{
namespace
{

using Direction = CameraValue::FieldOfViewDirection;

float VerticalFieldOfView(double aperture, double focal)
{
    // This is the field of view in degrees of an aperture at a focal length, 2·atan(aperture /
    // 2·focal). For 24 and 35 it is about 37.85°.
    return static_cast<float>(2.0 * std::atan(aperture / (2.0 * focal)) * 180.0 / std::numbers::pi);
}

TEST(CameraValue, FallbacksAreTheSchemasDefaults)
{
    const CameraValue camera;
    EXPECT_EQ(camera.focalLength, 50.0f);
    EXPECT_EQ(camera.horizontalAperture, 20.955f);
    EXPECT_EQ(camera.verticalAperture, 15.2908f);
    EXPECT_EQ(camera.clippingRange, (Float2{1.0f, 1000000.0f}));
    EXPECT_TRUE(camera.clippingPlanes.empty());
    EXPECT_EQ(camera.projection, CameraValue::Projection::Perspective);
}

TEST(CameraValue, ReferenceSensorGivesExactlyFocal35AndAperture24)
{
    CameraValue camera;
    camera.projection = CameraValue::Projection::Orthographic;
    // The width 36 at aspect 1.5 gives a vertical aperture of 36 / 1.5 = 24. The field of view
    // computed from 24 and 35 must give back a focal length of exactly 35. The starting projection
    // is orthographic so that the switch to perspective shows.
    camera.SetPerspectiveFromAspectRatioAndFieldOfView(1.5f, VerticalFieldOfView(24.0, 35.0),
                                                       Direction::Vertical, 36.0f);
    EXPECT_EQ(camera.focalLength, 35.0f);
    EXPECT_EQ(camera.verticalAperture, 24.0f);
    EXPECT_EQ(camera.horizontalAperture, 36.0f);
    EXPECT_EQ(camera.projection, CameraValue::Projection::Perspective);
}

TEST(CameraValue, HorizontalDirectionUsesTheHorizontalAperture)
{
    CameraValue camera;
    // The angle is measured across the horizontal aperture of 36, so the focal length comes back
    // as 50. A tolerance allows for the float round trip.
    camera.SetPerspectiveFromAspectRatioAndFieldOfView(1.5f, VerticalFieldOfView(36.0, 50.0),
                                                       Direction::Horizontal, 36.0f);
    EXPECT_NEAR(camera.focalLength, 50.0f, 1e-4f);
}

TEST(CameraValue, ZeroAspectCountsAsOneAndZeroFieldOfViewGivesFocal50)
{
    CameraValue camera;
    // An aspect of 0 is treated as 1, so the vertical aperture equals the width, 30. A field of
    // view of 0 gives the focal length 50.
    camera.SetPerspectiveFromAspectRatioAndFieldOfView(0.0f, 0.0f, Direction::Vertical, 30.0f);
    EXPECT_EQ(camera.verticalAperture, 30.0f);
    EXPECT_EQ(camera.focalLength, 50.0f);
}

} // namespace
} // namespace zu::dlvo::exporter::usd
