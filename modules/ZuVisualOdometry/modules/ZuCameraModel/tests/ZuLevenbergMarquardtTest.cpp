/*
 * Tests the Levenberg–Marquardt base class and the calibrator that fits reciprocal (undistortion)
 * coefficients. ZuLineFit plugs into the base class: Linearize fills one residual and gradient row
 * per sample at x_, and ComputeError returns the RMS residual at the trial point xNew_. The base
 * class then drives Iterate and Minimize and reports damping, trial count and status. The
 * calibrator tests fit the reciprocal of a radial test model and check convergence, round-trip
 * pixel accuracy, and how many sample pairs are taken inside the image area. They also check the
 * logged report and that a repeated fit gives identical results.
 */
#include "ZuLevenbergMarquardt.h"
#include "ZuCameraModelTools.h"
#include "ZuLoggerCapture.h"
#include "ZuTestCameraModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;

// Source path that the calibrator's trace line is expected to contain, compared verbatim in the
// report test.
const char* const kCameraModelToolsSource =
    "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuCameraModelTools.cpp";

// Fits y = a + b t to exact data; optionally the error evaluation fails.
class ZuLineFit : public ZuLevenbergMarquardt<-1, double>
{
public:
    // Constructed with 2 unknowns to match the two values Start writes into x_, namely intercept a
    // and slope b.
    ZuLineFit(std::vector<double> t, std::vector<double> y)
        : ZuLevenbergMarquardt<-1, double>(2), t_(t), y_(y)
    {
    }

    // x_ is written after Reset, so the fit starts from exactly (a, b).
    void Start(double a, double b)
    {
        Reset();
        x_ << a, b;
    }

    // Each row pairs the residual at x_ with the gradient of a + b t with respect to (a, b), which
    // is (1, t). With no samples, rows_ stays empty, which the no-rows test relies on.
    void Linearize() override
    {
        rows_.clear();
        for (std::size_t i = 0; i < t_.size(); ++i)
        {
            rows_.push_back({y_[i] - (x_[0] + x_[1] * t_[i]), Eigen::Vector2d(1.0, t_[i])});
        }
    }

    // Scores the trial point xNew_ rather than x_, so the base class can compare the trial against
    // the current error before accepting it.
    double ComputeError() override
    {
        // A NaN error can never compare as an improvement, so no trial step is ever accepted.
        if (nanError)
        {
            return std::numeric_limits<double>::quiet_NaN();
        }
        double sum = 0.0;
        for (std::size_t i = 0; i < t_.size(); ++i)
        {
            const double r = y_[i] - (xNew_[0] + xNew_[1] * t_[i]);
            sum += r * r;
        }
        // Example: ten residuals of 1 give sqrt(10 / 10) = 1.
        return std::sqrt(sum / static_cast<double>(t_.size()));
    }

    // Public switch read by ComputeError; set it before Minimize.
    bool nanError = false;

private:
    std::vector<double> t_;
    std::vector<double> y_;
};

// Ten exact samples at t = 0, 0.5, ..., 4.5 on y = 2 - 3t, so the minimum has zero error at (2,
// -3).
ZuLineFit MakeLine()
{
    std::vector<double> t, y;
    for (int i = 0; i < 10; ++i)
    {
        t.push_back(0.5 * i);
        y.push_back(2.0 - 3.0 * (0.5 * i));
    }
    return ZuLineFit(t, y);
}

// One Iterate call after one Linearize. The normal-matrix diagonal is (sum of 1, sum of t²) = (10,
// 71.25), so the starting damping is 71.25 and the accepted value is 0.3 × 71.25 = 21.375.
TEST(ZuLevenbergMarquardt, FirstDampingIsTheLargestCurvatureThenShrinks)
{
    ZuLineFit fit = MakeLine();
    fit.Start(0.0, 0.0);
    fit.Linearize();
    fit.Iterate();
    // Sum of t² over the ten samples: 0.25 × (0 + 1 + 4 + ... + 81) = 71.25.
    double sumT2 = 0.0;
    for (int i = 0; i < 10; ++i)
    {
        sumT2 += (0.5 * i) * (0.5 * i);
    }
    // The first trial improves, so the accepted damping is 0.3 of the start.
    EXPECT_EQ(fit.GetIterationCount(), 1);
    EXPECT_DOUBLE_EQ(fit.GetLambda(), 0.3 * std::max(10.0, sumT2));
}

// Exact data, so the fit must reach (2, -3) to 1e-7 well within the 100-trial budget.
TEST(ZuLevenbergMarquardt, ConvergesOnExactData)
{
    ZuLineFit fit = MakeLine();
    fit.Start(0.0, 0.0);
    fit.Minimize();
    EXPECT_TRUE(fit.IsConverged());
    EXPECT_FALSE(fit.HasFailed());
    EXPECT_LE(fit.GetIterationCount(), 100);
    EXPECT_NEAR(fit.GetX()[0], 2.0, 1e-7);
    EXPECT_NEAR(fit.GetX()[1], -3.0, 1e-7);
}

// Every trial is rejected, so each rejection uses one of the same 100 trials. The loop stops on
// the budget with x_ still at the start.
TEST(ZuLevenbergMarquardt, TrialBudgetIsSharedAcrossSteps)
{
    ZuLineFit fit = MakeLine();
    fit.nanError = true;
    fit.Start(0.5, 0.25);
    fit.Minimize();
    EXPECT_EQ(fit.GetIterationCount(), 100);
    EXPECT_TRUE(fit.IsMaxIterationsReached());
    EXPECT_FALSE(fit.IsConverged());
    EXPECT_EQ(fit.GetX(), Eigen::Vector2d(0.5, 0.25));
}

// Empty data gives no rows. The fit fails before any trial, so the count stays 0 and x_ keeps (1,
// 2).
TEST(ZuLevenbergMarquardt, NoRowsFailsAndKeepsTheStart)
{
    ZuLineFit fit({}, {});
    fit.Start(1.0, 2.0);
    fit.Minimize();
    EXPECT_TRUE(fit.HasFailed());
    EXPECT_FALSE(fit.IsConverged());
    EXPECT_EQ(fit.GetIterationCount(), 0);
    EXPECT_EQ(fit.GetX(), Eigen::Vector2d(1.0, 2.0));
}

// Drops the four leading focal and centre parameters, leaving only the reciprocal coefficients.
std::vector<double> Coefficients(const ZuCameraModel& model)
{
    const std::vector<double> all = model.GetUndistortParameters();
    return std::vector<double>(all.begin() + 4, all.end());
}

// With zero distortion, the first trial is already exact. The coefficients stay exactly zero and
// the pixel error is exactly 0.0. The 400 pairs are the whole-sensor sample count.
TEST(ZuMetricReciprocalCalibrator, ZeroDistortionConvergesAtOnce)
{
    ZuTestRadialModel model;
    ZucDistortMetricReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal({0.0, 0.0, 0.0});
    EXPECT_TRUE(calibrator.IsConverged());
    EXPECT_EQ(calibrator.GetIterationCount(), 1);
    EXPECT_EQ(calibrator.GetPairs().size(), 400u);
    EXPECT_EQ(Coefficients(model), (std::vector<double>{0.0, 0.0, 0.0}));
    EXPECT_EQ(calibrator.ComputePixelError(), 0.0);
}

// Root-mean-square and largest pixel error of a round trip.
struct RoundTrip
{
    double rms = 0.0;
    double max = 0.0;
};

// Pixel error of undistort(distort(p)) over 201 x 201 points of the image.
RoundTrip MeasureRoundTrip(const ZuTestRadialModel& model)
{
    // Relative coordinates j/200 and i/200 run over [0, 1] including both edges, so the RMS
    // divides by 201 × 201 = 40401 points.
    RoundTrip result;
    double sum = 0.0;
    for (int i = 0; i <= 200; ++i)
    {
        for (int j = 0; j <= 200; ++j)
        {
            const Vector2d p = model.RelativeToNormalized(Vector2d(j / 200.0, i / 200.0));
            const Vector2d back = model.UndistortNormalized(model.DistortNormalized(p));
            const double error = (model.NormalizedToPixel(back) - model.NormalizedToPixel(p)).norm();
            sum += error * error;
            result.max = std::max(result.max, error);
        }
    }
    result.rms = std::sqrt(sum / (201.0 * 201.0));
    return result;
}

// Distortion coefficients k1 and k2 of the test lens, plus the pixel limits its fitted reciprocal
// must meet.
struct LensCase
{
    double k1;
    double k2;
    double maxRms;
    double maxError;
};

class ZuMetricReciprocalAccuracy : public testing::TestWithParam<LensCase>
{
};

// Fits the reciprocal from zero and requires the round trip undistort(distort(p)) to return within
// maxRms and maxError pixels.
TEST_P(ZuMetricReciprocalAccuracy, FittedReciprocalInvertsTheLens)
{
    const LensCase& c = GetParam();
    ZuTestRadialModel model(c.k1, c.k2);
    ZucDistortMetricReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal({0.0, 0.0, 0.0});
    EXPECT_LE(calibrator.GetIterationCount(), 100);
    const RoundTrip roundTrip = MeasureRoundTrip(model);
    EXPECT_LE(roundTrip.rms, c.maxRms);
    EXPECT_LE(roundTrip.max, c.maxError);
    // Undistortion pulls back what distortion pushed out.
    EXPECT_LT(Coefficients(model)[0] * c.k1, 0.0);
}

// Displacements at the image corners of about 22, 45, 64 and 116 pixels.
INSTANTIATE_TEST_SUITE_P(Lenses, ZuMetricReciprocalAccuracy,
                         testing::Values(LensCase{-0.05, 0.0, 0.1, 0.5}, LensCase{0.1, 0.0, 0.1, 0.5},
                                         LensCase{-0.15, 0.02, 0.1, 0.5}, LensCase{-0.3, 0.1, 0.1, 0.5}));

// Image-area size and offset given as shares of the sensor size, and the number of sample pairs
// the calibrator must keep.
struct AreaCase
{
    const char* name;
    Vector2d areaShare;
    Vector2d offsetShare;
    std::size_t expectedPairs;
};

class ZuMetricReciprocalArea : public testing::TestWithParam<AreaCase>
{
};

// A 36 × 24 mm sensor with the area scaled from the shares; only the pair count is checked.
TEST_P(ZuMetricReciprocalArea, GridIsKeptInsideTheImageArea)
{
    const AreaCase& c = GetParam();
    const Vector2d sensor(0.036, 0.024);
    ZuTestRadialModel model(-0.05);
    model.SetSensorSize(sensor);
    model.SetImageAreaSize(c.areaShare.cwiseProduct(sensor));
    model.SetImageAreaOffset(c.offsetShare.cwiseProduct(sensor));
    ZucDistortMetricReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal({0.0, 0.0, 0.0});
    EXPECT_EQ(calibrator.GetPairs().size(), c.expectedPairs);
}

// The counts match a 20 × 20 grid. A half-size area keeps 10 × 10 = 100 points, and shifting it by
// 0.4 of the width leaves 7 of its 10 columns on the sensor, giving 70 points. The lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(Areas, ZuMetricReciprocalArea,
                         testing::Values(AreaCase{"WholeSensor", {1.0, 1.0}, {0.0, 0.0}, 400},
                                         AreaCase{"NarrowAreaUsesTheSensor", {0.2, 1.0}, {0.3, 0.0}, 400},
                                         AreaCase{"CentredHalf", {0.5, 0.5}, {0.0, 0.0}, 100},
                                         AreaCase{"PastTheRightEdge", {0.5, 0.5}, {0.4, 0.0}, 70},
                                         AreaCase{"PastTheLeftEdge", {0.5, 0.5}, {-0.4, 0.0}, 70},
                                         // No point left in the area: the whole sensor is sampled.
                                         AreaCase{"OutsideTheSensor", {0.5, 0.5}, {0.8, 0.0}, 400}),
                         [](const testing::TestParamInfo<AreaCase>& info)
                         { return std::string(info.param.name); });

// An area between grid points would leave the fit without a point; it samples the whole sensor, as an
// area that covers it does.
TEST(ZuMetricReciprocalCalibrator, NoGridPointInTheAreaFitsOverTheWholeSensor)
{
    // Reference fit over the default whole-sensor area, using the same start coefficients as the
    // fit below.
    ZuTestRadialModel whole(-0.05);
    ZucDistortMetricReciprocalCalibrator(whole).ComputeReciprocal({0.01, -0.02, 0.0});
    ZuTestRadialModel model(-0.05);
    // A 5 mm square area 8 mm to the right, small enough to hold no grid point.
    model.SetImageAreaSize(Vector2d(0.005, 0.005));
    model.SetImageAreaOffset(Vector2d(0.008, 0.0));
    ZucDistortMetricReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal({0.01, -0.02, 0.0});
    EXPECT_EQ(calibrator.GetPairs().size(), 400u);
    EXPECT_TRUE(calibrator.IsConverged());
    // Exact equality shows the fallback samples the same pairs and follows the same path as the
    // whole-sensor fit.
    EXPECT_EQ(Coefficients(model), Coefficients(whole));
}

// The capture is created before ComputeReciprocal, so only that call's output at level 6 is
// collected, and cerr and the level are restored at scope end.
TEST(ZuMetricReciprocalCalibrator, ReportWritesConvergedAsDigitAndTheError)
{
    ZuTestRadialModel model(-0.05);
    ZucDistortMetricReciprocalCalibrator calibrator(model);
    const ZuLoggerCapture capture(6);
    calibrator.ComputeReciprocal({0.0, 0.0, 0.0});
    // Formats the error with default stream settings so that the expected text renders the number
    // the same way the logged line does.
    std::ostringstream error;
    error << calibrator.ComputePixelError();
    EXPECT_EQ(capture.Text(), std::string("[TRACE]ZuLog_Trace 20 Converged : ") +
                                  (calibrator.IsConverged() ? "1" : "0") + "  with an error or of " +
                                  error.str() + " pixels - File " + kCameraModelToolsSource + " : 149\n");
}

// Refitting the same calibrator must repeat the coefficients and trial count exactly and keep 400
// pairs rather than appending more, so no state carries over from the first fit.
TEST(ZuMetricReciprocalCalibrator, SecondFitOnTheSameObjectStartsAfresh)
{
    ZuTestRadialModel model(-0.05);
    ZucDistortMetricReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal({0.0, 0.0, 0.0});
    const std::vector<double> first = Coefficients(model);
    const int firstTrials = calibrator.GetIterationCount();
    calibrator.ComputeReciprocal({0.0, 0.0, 0.0});
    EXPECT_EQ(Coefficients(model), first);
    EXPECT_EQ(calibrator.GetIterationCount(), firstTrials);
    EXPECT_EQ(calibrator.GetPairs().size(), 400u);
}

} // namespace
