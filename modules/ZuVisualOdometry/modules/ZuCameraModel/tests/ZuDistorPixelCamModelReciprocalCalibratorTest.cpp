/*
 * Tests the calibrator that fits a model's undistortion coefficients as the reciprocal of its
 * distortion law, using pairs of points sampled on a grid. Each test prepares a model with
 * MakePixelModel and sets its distortion coefficients. It then runs ComputeReciprocal and reads
 * the calibrator's pairs, iteration count, state flags and pixel error, or compares the model's
 * stored coefficients with the solution. ComputeReciprocal(false) samples a 20 by 20 grid (400
 * pairs) and ComputeReciprocal(true) a 100 by 100 grid (10000 pairs). An image area set on the
 * model limits the grid to the points that lie inside it.
 */
#include "ZuDistortPixelCamModelTools.h"
#include "ZuLoggerCapture.h"
#include "ZuPixelTestModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using Eigen::Vector2d;
using Eigen::VectorXd;

// Tail of the expected debug report that follows the error value, as the logger writes it with the
// source location.
const std::string kReportSuffix =
    " pixels - File modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuDistortPixelCamModelTools.cpp : "
    "394\n";

// Worst pixel error of undistorting the distorted grid of the whole image.
double MaxRoundTripPixels(const ZuDistortPixelCamModel& model)
{
    // Samples relative coordinates 0, 1/40, ..., 1 on both axes, so the 41 by 41 grid includes the
    // image edges and corners.
    double worst = 0.0;
    for (int i = 0; i <= 40; ++i)
    {
        for (int j = 0; j <= 40; ++j)
        {
            const Vector2d pixel = model.RelativeToPixel(Vector2d(j / 40.0, i / 40.0));
            // Distorts and then undistorts each pixel with the model's own coefficients. The
            // distance back is zero only where the undistortion law inverts the distortion law,
            // and the largest distance is kept.
            worst = std::max(worst, (model.UndistortPixel(model.DistortPixel(pixel)) - pixel).norm());
        }
    }
    return worst;
}

TEST(ZuDistorPixelCamModelReciprocalCalibrator, ZeroDistortionConvergesAtOnce)
{
    auto model = MakePixelModel<ZuDistortPixelAnamorphicDegree2>();
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(model);
    // With the identity distortion coefficients the exact reciprocal is the defaults themselves,
    // so one iteration suffices and the error is exactly zero.
    calibrator.ComputeReciprocal(false);
    EXPECT_EQ(calibrator.GetPairs().size(), 400u);
    EXPECT_TRUE(calibrator.IsConverged());
    EXPECT_EQ(calibrator.GetIterationCount(), 1);
    EXPECT_EQ(model.GetUndistortCoefficients(), model.GetDefaultCoefficients());
    EXPECT_EQ(calibrator.ComputePixelError(), 0.0);
}

// The fit starts from the defaults whatever the model held, and ends with x.
TEST(ZuDistorPixelCamModelReciprocalCalibrator, FitsAMildLensWithinATenthOfAPixel)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree6>();
    model.SetDistortCoefficients(
        WithCoefficients(model, {{0, 0.01}, {1, -0.02}, {2, -0.04}, {3, 0.002}, {5, 0.01}}));
    // Nine entries of 0.3, this model's coefficient count, as a start far from the answer; the
    // result must not depend on it.
    model.SetUndistortCoefficients(VectorXd::Constant(9, 0.3));
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal(false);
    // Reaching the iteration limit is accepted, provided the error bounds below still hold.
    EXPECT_TRUE(calibrator.IsConverged() || calibrator.IsMaxIterationsReached());
    EXPECT_LE(calibrator.GetIterationCount(), 100);
    VectorXd expected = calibrator.GetX();
    // The model stores the solution clamped, so the expected value is x passed through the same
    // clamp.
    model.ClampCoefficients(expected);
    EXPECT_EQ(model.GetUndistortCoefficients(), expected);
    EXPECT_LT(calibrator.ComputePixelError(), 0.1);
    EXPECT_LT(MaxRoundTripPixels(model), 0.5);
}

TEST(ZuDistorPixelCamModelReciprocalCalibrator, StrongLensStaysWithinTheTrialLimit)
{
    auto model = MakePixelModel<ZuDistortPixelAnamorphicDegree2>();
    // A squeeze entry of 1.3 and larger terms. The test only asks that the fit stays within 100
    // iterations, does not fail and shrinks the worst round trip tenfold.
    model.SetDistortCoefficients(
        WithCoefficients(model, {{0, -0.12}, {1, 1.3}, {2, 0.05}, {3, -0.04}, {4, 0.03}}));
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal(false);
    EXPECT_LE(calibrator.GetIterationCount(), 100);
    EXPECT_FALSE(calibrator.HasFailed());
    // Far better than no reciprocal at all.
    ZuDistortPixelAnamorphicDegree2 uncorrected = model;
    uncorrected.SetUndistortCoefficients(model.GetDefaultCoefficients());
    EXPECT_LT(MaxRoundTripPixels(model), 0.1 * MaxRoundTripPixels(uncorrected));
}

TEST(ZuDistorPixelCamModelReciprocalCalibrator, DenseGridHasTenThousandPoints)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.SetDistortCoefficients(WithCoefficients(model, {{0, 0.05}}));
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal(true);
    EXPECT_EQ(calibrator.GetPairs().size(), 10000u);
    EXPECT_LT(calibrator.ComputePixelError(), 0.1);
}

// Grid points are j / 19 and i / 19; the area bounds are relative to the sensor.
struct AreaCase
{
    std::string name;
    // Area size as a share of the sensor size on each axis.
    Vector2d areaShare;
    // Shift of the area from the centred position, as a share of the sensor size.
    Vector2d offsetShare;
    // Number of grid points expected inside the clamped area.
    std::size_t pairs;
};

class ZuReciprocalAreaTest : public ::testing::TestWithParam<AreaCase>
{
};

TEST_P(ZuReciprocalAreaTest, SamplesOnlyInsideTheArea)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.SetDistortCoefficients(WithCoefficients(model, {{0, 0.05}}));
    const Vector2d sensor = model.GetSensorSize();
    model.SetImageAreaSize(GetParam().areaShare.cwiseProduct(sensor));
    model.SetImageAreaOffset(GetParam().offsetShare.cwiseProduct(sensor));
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal(false);
    EXPECT_EQ(calibrator.GetPairs().size(), GetParam().pairs);
    // Lower corner in relative units: the area is centred, then shifted. For a share of 0.5 and an
    // x offset of 0.4 the corner is 0.25 + 0.4 = 0.65 and the upper bound 1.15, which is clamped
    // to 1 below.
    const Vector2d corner = (Vector2d::Ones() - GetParam().areaShare) / 2.0 + GetParam().offsetShare;
    const Vector2d lo = corner.cwiseMax(0.0);
    const Vector2d hi = (corner + GetParam().areaShare).cwiseMin(1.0);
    for (const auto& pair : calibrator.GetPairs())
    {
        // Each pair's undistorted point is mapped back to relative units; the 1e-12 margin absorbs
        // rounding at the bounds.
        const Vector2d relative = model.SensorNormalizedToRelative(pair.undistorted);
        EXPECT_GE(relative.x(), lo.x() - 1e-12);
        EXPECT_LE(relative.x(), hi.x() + 1e-12);
        EXPECT_GE(relative.y(), lo.y() - 1e-12);
        EXPECT_LE(relative.y(), hi.y() + 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ZuReciprocalAreaTest,
    ::testing::Values(AreaCase{"WholeSensor", Vector2d(1.0, 1.0), Vector2d(0.0, 0.0), 400},
                      // [0.4, 0.6]: columns 8 to 11 in both directions, no 30 % rule.
                      AreaCase{"SmallAreaIsKept", Vector2d(0.2, 0.2), Vector2d(0.0, 0.0), 16},
                      // x in [0.65, 1] after clamping: columns 13 to 19; y in [0.25, 0.75]: rows 5 to 14.
                      AreaCase{"OffsetPastTheEdgeIsClamped", Vector2d(0.5, 0.5), Vector2d(0.4, 0.0), 70}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

// An area between grid points would leave the fit without a point; it samples the whole sensor, as an
// area that covers it does.
TEST(ZuDistorPixelCamModelReciprocalCalibrator, NoGridPointInTheAreaFitsOverTheWholeSensor)
{
    auto whole = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    whole.SetDistortCoefficients(WithCoefficients(whole, {{0, 0.05}}));
    // Reference fit over the whole sensor. The temporary calibrator writes its result into whole
    // and is then discarded.
    ZuDistorPixelCamModelReciprocalCalibrator(whole).ComputeReciprocal(false);
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.SetDistortCoefficients(WithCoefficients(model, {{0, 0.05}}));
    // A non-default start, so the equality below shows that the fit replaced it.
    model.SetUndistortCoefficients(WithCoefficients(model, {{0, -0.3}}));
    // One per cent of the sensor around the centre spans relative 0.495 to 0.505, between grid
    // points 9/19 and 10/19, so no grid point lies inside.
    model.SetImageAreaSize(0.01 * model.GetSensorSize());
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal(false);
    EXPECT_EQ(calibrator.GetPairs().size(), 400u);
    EXPECT_TRUE(calibrator.IsConverged());
    // Exactly the whole-sensor result, because the fallback samples the same 400 points.
    EXPECT_EQ(model.GetUndistortCoefficients(), whole.GetUndistortCoefficients());
    EXPECT_FALSE(std::isnan(calibrator.ComputePixelError()));
}

TEST(ZuDistorPixelCamModelReciprocalCalibrator, ReportTextAndLevel)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    {
        const ZuLoggerCapture capture(4);
        model.ComputeReciprocal();
        // At capture level 4 the report is not emitted.
        EXPECT_EQ(capture.Text(), "");
    }
    const ZuLoggerCapture capture(5);
    model.ComputeReciprocal();
    // At level 5 the debug report appears, with converged flag 1 and error 0 for the identity
    // defaults.
    EXPECT_EQ(capture.Text(), "[DEBUG]ZuLog_Debug 26 Converged : 1 with an error or of 0" + kReportSuffix);
}

} // namespace
