/*
 * Tests a line-straightness measure and a calibrator that fits a pixel model's undistort
 * coefficients so that distorted images of straight lines come out straight. ZuLineSegment maps
 * distorted points through the model's UndistortPixel. Its ComputeError scores a point list by the
 * root of the smallest eigenvalue of the list's scatter matrix. The calibrator collects such lists
 * with AddLineSegment. ComputeUndistortParameters then runs an iterative fit that writes
 * coefficients into the model given at construction, moving only the coefficients the parameter
 * mask allows. Log output is captured and compared as exact text, so message wording and source
 * paths are part of what is tested.
 */
#include "ZuDistortPixelCamModelTools.h"
#include "ZuLoggerCapture.h"
#include "ZuPixelTestModels.h"

#include <Eigen/Eigenvalues>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;
using Eigen::VectorXd;
using Points = std::vector<Vector2d>;

// Source path the logger puts into every message; the expected texts below embed it verbatim, so
// moving that source file changes every logged-message check.
const std::string kToolsPath =
    "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuDistortPixelCamModelTools.cpp";

// Returns count evenly spaced points from `from` to `to` inclusive, e.g. ({0,0},{9,9},4) gives
// (0,0),(3,3),(6,6),(9,9); count must be at least 2 because the step divides by count - 1.
Points PointsAlong(const Vector2d& from, const Vector2d& to, int count)
{
    Points points;
    for (int i = 0; i < count; ++i)
    {
        points.push_back(from + (to - from) * (static_cast<double>(i) / (count - 1)));
    }
    return points;
}

// ---------------------------------------------------------------------------
// Line segments

TEST(ZuLineSegment, StraightLinesHaveNoError)
{
    // Lines of different directions, lengths and point counts, one with negative coordinates and
    // only four points, so the bound is not tied to axis-aligned input.
    for (const Points& line :
         {PointsAlong({0, 0}, {1919, 0}, 20), PointsAlong({100, 50}, {100, 1000}, 7),
          PointsAlong({3.5, 7.25}, {1800.75, 1020.5}, 31), PointsAlong({-40, 900}, {1500, -3}, 4)})
    {
        const double error = ZuLineSegment::ComputeError(line);
        EXPECT_GE(error, 0.0);
        // Single precision of the scatter (about 1e-7 of its size) bounds the result.
        EXPECT_LT(error, 2.0) << line.front().transpose();
    }
    // A horizontal line has identical y values, so the y spread and the off-diagonal scatter are
    // exactly zero; the check demands an exact 0.0 here, not a tolerance.
    EXPECT_EQ(ZuLineSegment::ComputeError(PointsAlong({0, 10}, {1919, 10}, 20)), 0.0);
}

// The root of the smallest eigenvalue of the scatter matrix.
TEST(ZuLineSegment, BentLinesGiveTheRootOfTheSmallestScatter)
{
    // The first list is three collinear points plus one off the line; the other two are ragged
    // runs at different scales and offsets.
    for (const Points& points :
         {Points{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, Points{{10, 3}, {40, 9}, {70, 11}, {100, 24}, {130, 20}},
          Points{{500, 500}, {520, 560}, {530, 610}, {600, 630}, {650, 700}}})
    {
        Vector2d mean = Vector2d::Zero();
        for (const Vector2d& p : points)
        {
            mean += p;
        }
        mean /= static_cast<double>(points.size());
        Eigen::Matrix2d scatter = Eigen::Matrix2d::Zero();
        for (const Vector2d& p : points)
        {
            scatter += (p - mean) * (p - mean).transpose();
        }
        // SelfAdjointEigenSolver returns eigenvalues in ascending order, so index 0 is the
        // smallest, the spread across the best-fit line.
        const double expected =
            std::sqrt(Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d>(scatter).eigenvalues()[0]);
        // The tolerance grows with the square root of the trace, the overall spread of the points,
        // because rounding error in the scatter grows with the size of the coordinates.
        EXPECT_NEAR(ZuLineSegment::ComputeError(points), expected, 1e-5 * (1.0 + std::sqrt(scatter.trace())));
    }
}

TEST(ZuLineSegment, EmptyListIsMinusOneAndLogged)
{
    const ZuLoggerCapture capture(2);
    // A default-built segment has no undistorted points, so the member ComputeError returns the
    // sentinel -1 and logs an error instead of computing anything.
    const ZuLineSegment segment;
    EXPECT_EQ(segment.ComputeError(), -1.0);
    EXPECT_EQ(capture.Text(),
              "[ERROR]ZuLog_Error 44 mUndistortedLineSegments Is Empty. call ComputeUndistortedSegments "
              "to resolve this - File " +
                  kToolsPath + " : ComputeError\n");
}

TEST(ZuLineSegment, CoincidentPointsGiveNaN)
{
    // Five identical points give an all-zero scatter; the result is pinned as NaN, not 0.
    EXPECT_TRUE(std::isnan(ZuLineSegment::ComputeError(Points(5, Vector2d(3.0, 4.0)))));
}

// One refusal case: name becomes the test-name suffix, withModel chooses between a real model and
// nullptr, and message is the middle of the expected log line.
struct UndistortCase
{
    std::string name;
    bool withModel;
    Points points;
    std::string message;
};

class ZuLineSegmentUndistortTest : public ::testing::TestWithParam<UndistortCase>
{
};

TEST_P(ZuLineSegmentUndistortTest, RefusesAndLogs)
{
    const auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    ZuLineSegment segment(GetParam().points);
    // The capture starts after the segment is built, so only the refusal message is recorded.
    const ZuLoggerCapture capture(2);
    EXPECT_FALSE(segment.ComputeUndistortedSegments(GetParam().withModel ? &model : nullptr));
    // A refused call leaves the undistorted list empty rather than partly filled.
    EXPECT_TRUE(segment.mUndistortedLineSegments.empty());
    EXPECT_EQ(capture.Text(), "[ERROR]ZuLog_Error 44" + GetParam().message + " - File " + kToolsPath +
                                  " : GetUndistortedSegments\n");
}

// The null-model case uses five valid points, so it shows the model is checked before the points;
// two points fall below the minimum of three.
INSTANTIATE_TEST_SUITE_P(Segments, ZuLineSegmentUndistortTest,
                         ::testing::Values(UndistortCase{"NoModel", false, PointsAlong({0, 0}, {9, 9}, 5),
                                                         " lModel is NullPtr..."},
                                           UndistortCase{
                                               "NoPoints", true, {}, " mDistortedLineSegments Is Empty"},
                                           UndistortCase{"TwoPoints", true, PointsAlong({0, 0}, {9, 9}, 2),
                                                         " mDistortedLineSegments.size() < 3"}),
                         [](const ::testing::TestParamInfo<UndistortCase>& info) { return info.param.name; });

TEST(ZuLineSegment, UndistortsEveryPointInOrder)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    // A nonzero coefficient makes undistortion move the points off their straight line, which is
    // why the error at the end is positive.
    model.SetUndistortCoefficients(WithCoefficients(model, {{0, -0.1}}));
    ZuLineSegment segment(PointsAlong({10, 20}, {1900, 20}, 3));
    ASSERT_TRUE(segment.ComputeUndistortedSegments(&model));
    ASSERT_EQ(segment.mUndistortedLineSegments.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        // Each undistorted point must equal exactly UndistortPixel of the distorted point at the
        // same index, so the order and the one-to-one mapping are both checked.
        EXPECT_EQ(segment.mUndistortedLineSegments[i],
                  model.UndistortPixel(segment.mDistortedLineSegments[i]));
    }
    EXPECT_GT(segment.ComputeError(), 0.0);
}

// ---------------------------------------------------------------------------
// The line-segment fit

// Distorted images of straight lines: points on horizontal and vertical lines
// off the centre, moved so that undistorting them with `truth` (type 12:
// K1, K2) puts them back on their lines.
std::vector<Points> BentLines(const ZuDistortPixelCamModel& model, const VectorXd& truth)
{
    std::vector<Points> lines;
    // Only K1 and K2 are taken from truth; its third entry plays no part in bending.
    const Vector2d coefficients(truth[0], truth[1]);
    // Solves s * g(s) = target by fixed-point iteration, where g is the radial scale
    // ApplySphericalDegree2 applies, read off as the ratio of x components; starting from target,
    // each step sets s = target / g(s). The ratio needs a nonzero x coordinate at every step.
    const auto bend = [&](const Vector2d& straightPixel)
    {
        const Vector2d target = model.PixelToSensorNormalized(straightPixel);
        Vector2d s = target;
        for (int i = 0; i < 200; ++i)
        {
            const double g = ApplySphericalDegree2(coefficients, s).x() / s.x();
            s = target / g;
        }
        return model.SensorNormalizedToPixel(s);
    };
    // Six shares, each giving one horizontal and one vertical line of 20 points: 12 lines in all.
    for (const double share : {0.1, 0.25, 0.4, 0.65, 0.8, 0.95})
    {
        Points horizontal;
        Points vertical;
        for (const Vector2d& p : PointsAlong({0.02, share}, {0.98, share}, 20))
        {
            horizontal.push_back(bend(model.RelativeToPixel(p)));
            // Swapping the relative coordinates turns the horizontal sample at this share into a
            // vertical one at the same share.
            vertical.push_back(bend(model.RelativeToPixel(Vector2d(p.y(), p.x()))));
        }
        lines.push_back(horizontal);
        lines.push_back(vertical);
    }
    return lines;
}

// Root mean square, over all lines, of the straightness error after undistorting each line with
// the model's current coefficients; it is the yardstick for how well a fit straightened the lines.
double RmsStraightness(const ZuDistortPixelCamModel& model, const std::vector<Points>& lines)
{
    double sum = 0.0;
    for (const Points& line : lines)
    {
        const double e = ZuLineSegment::ComputeError(ZuLineSegment(line).GetUndistortedSegments(&model));
        sum += e * e;
    }
    return std::sqrt(sum / static_cast<double>(lines.size()));
}

TEST(ZuDistortionPixelCamModelCalibrator, ShortListsAreIgnored)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    ZuDistortionPixelCamModelCalibrator calibrator(model);
    // Three points are dropped without a message; the calibrator keeps lists only from four points
    // up, although ComputeUndistortedSegments accepts three.
    calibrator.AddLineSegment(PointsAlong({0, 0}, {9, 9}, 3));
    EXPECT_TRUE(calibrator.GetElements().empty());
    calibrator.AddLineSegment(PointsAlong({0, 0}, {9, 9}, 4));
    ASSERT_EQ(calibrator.GetElements().size(), 1u);
    EXPECT_EQ(calibrator.GetElements()[0].mDistortedLineSegments.size(), 4u);
    calibrator.ClearLineSegments();
    EXPECT_TRUE(calibrator.GetElements().empty());
}

TEST(ZuDistortionPixelCamModelCalibrator, NoLinesLeavesTheModelAlone)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.SetUndistortCoefficients(WithCoefficients(model, {{0, -0.2}}));
    const VectorXd before = model.GetUndistortCoefficients();
    ZuDistortionPixelCamModelCalibrator calibrator(model);
    const ZuLoggerCapture capture(5);
    EXPECT_FALSE(calibrator.ComputeUndistortParameters());
    // With nothing to minimise, the call returns false and the preset coefficient stays untouched.
    EXPECT_EQ(model.GetUndistortCoefficients(), before);
    EXPECT_EQ(capture.Text(), "[DEBUG]ZuLog_Debug 26mElements Is Empty. Nothing to minimize - File " +
                                  kToolsPath + " : 311\n");
}

TEST(ZuDistortionPixelCamModelCalibrator, RecoversTheReciprocalFromBentLines)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    VectorXd truth = model.GetDefaultCoefficients();
    truth << -0.06, 0.01, 0.0;
    const std::vector<Points> lines = BentLines(model, truth);
    // Straightness under the model's starting coefficients, the baseline that the fitted result
    // must beat by a factor of 100.
    const double bent = RmsStraightness(model, lines);

    ZuDistortionPixelCamModelCalibrator calibrator(model);
    for (const Points& line : lines)
    {
        calibrator.AddLineSegment(line);
    }
    const ZuLoggerCapture capture(5);
    EXPECT_TRUE(calibrator.ComputeUndistortParameters());
    const VectorXd fitted = model.GetUndistortCoefficients();
    EXPECT_NEAR(fitted[0], truth[0], 5e-4);
    EXPECT_NEAR(fitted[1], truth[1], 5e-4);
    EXPECT_EQ(fitted[2], 0.0); // the nodal point does not bend anything
    EXPECT_LT(RmsStraightness(model, lines), 0.01 * bent) << "bent " << bent;
    // rfind starting at position 0 can only match at 0, so this is a prefix check; the converged
    // error value in the middle varies and is left unchecked.
    EXPECT_EQ(capture.Text().rfind("[DEBUG]ZuLog_Debug 26 Converged ComputeError: 1 with an error or of ", 0),
              0u);
    // The suffix with the source path is matched anywhere in the text because the error value
    // before it is not fixed.
    EXPECT_NE(capture.Text().find(" pixels - File " + kToolsPath + " : 325\n"), std::string::npos);
}

TEST(ZuDistortionPixelCamModelCalibrator, AClearMaskKeepsTheStart)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    VectorXd truth = model.GetDefaultCoefficients();
    truth << -0.06, 0.01, 0.0;
    ZuDistortionPixelCamModelCalibrator calibrator(model);
    for (const Points& line : BentLines(model, truth))
    {
        calibrator.AddLineSegment(line);
    }
    calibrator.SetParameterMask({false, false, false});
    // With every bit clear the fit still reports success, but GetX and the model both stay at the
    // default coefficients.
    EXPECT_TRUE(calibrator.ComputeUndistortParameters());
    EXPECT_EQ(calibrator.GetX(), model.GetDefaultCoefficients());
    EXPECT_EQ(model.GetUndistortCoefficients(), model.GetDefaultCoefficients());

    // Only the set bit moves: K2 stays at its start.
    calibrator.SetParameterMask({true, false, false});
    // The return value is ignored; only which coefficients moved is checked.
    calibrator.ComputeUndistortParameters();
    EXPECT_LT(model.GetUndistortCoefficients()[0], -0.03);
    EXPECT_EQ(model.GetUndistortCoefficients()[1], 0.0);

    // Bits past the mask's end count as set: K1 stays, K2 moves.
    calibrator.SetParameterMask({false});
    // K1 comes back as exactly 0.0 although the previous fit had moved it below -0.03, so each fit
    // starts from the default coefficients, not from what the model last held.
    calibrator.ComputeUndistortParameters();
    EXPECT_EQ(model.GetUndistortCoefficients()[0], 0.0);
    EXPECT_NE(model.GetUndistortCoefficients()[1], 0.0);
}

// Accepts every trial but the last few, so the trial limit ends the fit right
// after rejected trials have been written into the model.
class ZuLimitedLineCalibrator : public ZuDistortionPixelCamModelCalibrator
{
public:
    using ZuDistortionPixelCamModelCalibrator::ZuDistortionPixelCamModelCalibrator;

    // The base call still runs, for its side effects on the trial and on error_; trials 1 to 995
    // then report a slightly lower error and are accepted, and trials 996 to 1000 report double
    // and are rejected.
    double ComputeError() override
    {
        ZuDistortionPixelCamModelCalibrator::ComputeError();
        ++trials_;
        lastTrial_ = xNew_;
        return trials_ < 996 ? 0.999 * error_ : 2.0 * error_;
    }

    // Every row gets residual 1e-3 and a Jacobian of 1 on coefficient 0 only, so each step moves
    // only the first coefficient, by an amount fixed by the test rather than by the line.
    void Linearize() override
    {
        ZuDistortionPixelCamModelCalibrator::Linearize();
        // A steady slope along the first coefficient, whatever the lines say.
        for (Row& row : rows_)
        {
            row.residual = 1e-3;
            row.jacobian.setZero();
            row.jacobian[0] = 1.0;
        }
    }

    int trials_ = 0;
    VectorXd lastTrial_;
};

TEST(ZuDistortionPixelCamModelCalibrator, AtTheTrialLimitTheModelHoldsTheBestAccepted)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    ZuLimitedLineCalibrator calibrator(model);
    calibrator.AddLineSegment(PointsAlong({0, 0}, {1900, 30}, 10));
    EXPECT_FALSE(calibrator.ComputeUndistortParameters());
    EXPECT_TRUE(calibrator.IsMaxIterationsReached());
    EXPECT_EQ(calibrator.GetIterationCount(), 1000);
    EXPECT_EQ(calibrator.trials_, 1000);
    // The last trial was rejected, so it differs from GetX; the model must still hold GetX, which
    // means the calibrator writes the best accepted coefficients back after a rejected trial has
    // been tried in the model.
    ASSERT_NE(calibrator.lastTrial_, calibrator.GetX());
    EXPECT_EQ(model.GetUndistortCoefficients(), calibrator.GetX());
}

} // namespace
