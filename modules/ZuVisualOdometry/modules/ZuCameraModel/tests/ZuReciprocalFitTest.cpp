/*
 * Tests that the reciprocal (undistortion) fit of the metric lens models inverts their distortion.
 * Each factory from Lens builds a fresh model: the two focal lengths and a centred lens, then the
 * given coefficients padded with zeros. Moderate lenses must round-trip DistortNormalized then
 * UndistortNormalized over a 201 x 201 image grid within pixel bars. Strong lenses are judged on
 * the calibrator's own grid pairs against ReferenceFit, an independent damped Gauss-Newton that
 * uses Linearize and GridResidual. The last tests check that AddSample stores the same reciprocal,
 * pin golden coefficients, and check that a lens with zero coefficients gets an exactly zero
 * reciprocal.
 */
#include "ZuAnamorphicLensDistortionDegree4.h"
#include "ZuAnamorphicLensDistortionDegree6.h"
#include "ZuCameraModelTools.h"
#include "ZuOpencvLensDistortion.h"
#include "ZuSimpleAnamorphicLensDistortion.h"
#include "ZuSimpleBrownModelLensDistortion.h"
#include "ZuSimpleSphericalLensModel.h"
#include "ZuSphericalLensModel.h"

#include <Eigen/QR>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;

const Eigen::Vector2i kFittedModelResolution(1920, 1080);
// Focal 0.9 x width with square pixels.
constexpr double kFocalX = 0.9;
// The two focals give square pixels: 0.9 * 1920 = 1728 px horizontally and 1.6 * 1080 = 1728 px
// vertically.
constexpr double kFocalY = 0.9 * 1920.0 / 1080.0;

using ModelFactory = std::function<std::unique_ptr<ZuDistortMetricCameraModel>()>;

template <typename Model>
ModelFactory Lens(std::vector<double> coefficients)
{
    // The coefficients are captured by value, so each call of the factory builds a new,
    // independent model. The moderate-lens test and ReferenceFit depend on that.
    return [coefficients]()
    {
        auto model = std::make_unique<Model>(0, 0, kFittedModelResolution);
        // The layout is focal x, focal y, centre x, centre y, then the lens coefficients. The
        // resize pads with zeros up to the model's count, for example Brown {-0.05} becomes 4 + 1
        // values plus 5 zeros for its 10 parameters. It would also cut off surplus coefficients.
        std::vector<double> parameters{kFocalX, kFocalY, 0.5, 0.5};
        parameters.insert(parameters.end(), coefficients.begin(), coefficients.end());
        parameters.resize(static_cast<std::size_t>(model->GetParameterCount()), 0.0);
        model->SetDistortParameters(parameters);
        return model;
    };
}

struct RoundTrip
{
    // Measured on the forward distortion alone. It shows how strong the lens is, independently of
    // the fit.
    double displacement = 0.0; // largest |distorted - undistorted| in pixels
    // Both figures are round-trip errors in pixels, over all 40401 grid points.
    double rms = 0.0;
    double max = 0.0;
};

// UndistortNormalized(DistortNormalized(p)) - p over 201 x 201 points of the image, in pixels.
RoundTrip MeasureRoundTrip(const ZuDistortMetricCameraModel& model)
{
    RoundTrip figures;
    double sum = 0.0;
    const int count = 201;
    for (int i = 0; i < count; ++i)
    {
        for (int j = 0; j < count; ++j)
        {
            // The relative coordinates j/200 and i/200 run from 0 to 1 inclusive, so the edges and
            // corners of the image are sampled.
            const Vector2d n = model.RelativeToNormalized(Vector2d(j / 200.0, i / 200.0));
            const Vector2d d = model.DistortNormalized(n);
            // Multiplying by the focal in pixels turns a normalized difference into pixels on each
            // axis. At 1728 px, a normalized error of 1e-4 is about 0.17 px.
            const double moved = model.GetFocalPx().cwiseProduct(d - n).norm();
            const double error = model.GetFocalPx().cwiseProduct(model.UndistortNormalized(d) - n).norm();
            figures.displacement = std::max(figures.displacement, moved);
            figures.max = std::max(figures.max, error);
            sum += error * error;
        }
    }
    figures.rms = std::sqrt(sum / (count * count));
    return figures;
}

struct LensCase
{
    std::string name;
    ModelFactory make;
};

class ZuModerateLensFit : public testing::TestWithParam<LensCase>
{
};

TEST_P(ZuModerateLensFit, RoundTripStaysWithinTheBars)
{
    auto model = GetParam().make();
    model->ComputeReciprocal();
    const RoundTrip figures = MeasureRoundTrip(*model);
    std::printf("%-28s displacement %7.2f px  rms %.4f  max %.4f\n", GetParam().name.c_str(),
                figures.displacement, figures.rms, figures.max);
    // Displacement at most 70 px keeps these lenses in the moderate class. The strong cases must
    // exceed 80 px.
    EXPECT_LE(figures.displacement, 70.0);
    EXPECT_LE(figures.rms, 0.1);
    EXPECT_LE(figures.max, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, ZuModerateLensFit,
    testing::Values(LensCase{"BrownBarrel", Lens<ZuSimpleBrownModelLensDistortion>({-0.05})},
                    LensCase{"BrownPincushion", Lens<ZuSimpleBrownModelLensDistortion>({0.1})},
                    LensCase{"BrownTangential",
                             Lens<ZuSimpleBrownModelLensDistortion>({-0.15, 0.02, 0.0, 0.001, -0.001})},
                    LensCase{"Opencv", Lens<ZuOpencvLensDistortion>({-0.12, 0.02, 0.0, 0.03, 0.0, 0.0, 0.0005,
                                                                     -0.0005, 0.0005})},
                    LensCase{"Spherical", Lens<ZuSphericalLensModel>({-0.1, 0.001, -0.001, 0.01})},
                    LensCase{"SimpleSpherical", Lens<ZuSimpleSphericalLensModel>({-0.1, 0.01})},
                    LensCase{"SimpleAnamorphic", Lens<ZuSimpleAnamorphicLensDistortion>({-0.08, 0.01, 1.3})},
                    LensCase{"AnamorphicDegree4",
                             Lens<ZuAnamorphicLensDistortionDegree4>({0.01, -0.01, -0.06, 0.01, 0.005, 0.0,
                                                                      0.0, -0.08, -0.01, 0.01})},
                    LensCase{"AnamorphicDegree6",
                             Lens<ZuAnamorphicLensDistortionDegree6>({-0.06, 0.01, 0.005, 0.0, 0.0, 0.0, 0.0,
                                                                      0.0, 0.0, -0.08, -0.01, 0.01, 0.0, 0.0,
                                                                      0.0, 0.0, 0.0, 0.0, 0.05})}),
    [](const testing::TestParamInfo<LensCase>& info) { return info.param.name; });

// --- Strong lenses: the same-form inverse has its limits, so the fit is held
// against a long run of an independent damped Gauss-Newton on the same grid.

using Pairs = std::vector<ZucDistortMetricReciprocalCalibrator::GridPair>;

std::vector<double> ToVector(const Eigen::VectorXd& v)
{
    return std::vector<double>(v.data(), v.data() + v.size());
}

// The fit's own measure: sqrt(0.5 * sum |v - U(d)|^2 / pairs), normalized units.
double GridResidual(ZuDistortMetricCameraModel& model, const Pairs& pairs,
                    const Eigen::VectorXd& coefficients)
{
    // This sets the model's undistort coefficients and leaves them set, so every later use of the
    // model sees the coefficients that were evaluated last.
    model.SetUndistortCoefficients(ToVector(coefficients));
    double sum = 0.0;
    for (const auto& pair : pairs)
    {
        sum += (pair.undistorted - model.UndistortNormalized(pair.distorted)).squaredNorm();
    }
    // This is the same measure as the calibrator's own error. For 2 pairs with squared norms 0.02
    // and 0.06 it gives sqrt(0.5 * 0.08 / 2) = sqrt(0.02), about 0.141.
    return std::sqrt(0.5 * sum / static_cast<double>(pairs.size()));
}

// Residuals and forward-difference Jacobian of the stacked problem.
void Linearize(ZuDistortMetricCameraModel& model, const Pairs& pairs, const Eigen::VectorXd& c,
               Eigen::VectorXd& r, Eigen::MatrixXd& jacobian)
{
    // There are two rows per pair, x at row 2i and y at row 2i + 1.
    const auto rows = static_cast<Eigen::Index>(2 * pairs.size());
    const auto evaluate = [&](const Eigen::VectorXd& coefficients)
    {
        model.SetUndistortCoefficients(ToVector(coefficients));
        Eigen::VectorXd values(rows);
        for (std::size_t i = 0; i < pairs.size(); ++i)
        {
            values.segment<2>(static_cast<Eigen::Index>(2 * i)) =
                pairs[i].undistorted - model.UndistortNormalized(pairs[i].distorted);
        }
        return values;
    };
    r = evaluate(c);
    jacobian.resize(rows, c.size());
    for (Eigen::Index k = 0; k < c.size(); ++k)
    {
        Eigen::VectorXd moved = c;
        // The step is relative, at least 1e-7: it is 1e-7 for c[k] = 0.05 and 3e-7 for c[k] = 3.
        // Each coefficient costs one extra evaluation over all pairs.
        const double h = 1e-7 * std::max(1.0, std::abs(c[k]));
        moved[k] += h;
        // r was taken at c before any column was moved. Each evaluate leaves the model at the
        // moved coefficients, not at c.
        jacobian.col(k) = (evaluate(moved) - r) / h;
    }
}

Eigen::VectorXd ReferenceFit(ZuDistortMetricCameraModel& model, const Pairs& pairs, int coefficientCount)
{
    // The fit starts from all-zero coefficients, the same start the test gives the calibrator.
    Eigen::VectorXd c = Eigen::VectorXd::Zero(coefficientCount);
    double lambda = 1e-6;
    double error = GridResidual(model, pairs, c);
    // The loop ends after 400 iterations or once lambda reaches 1e12. Starting from 1e-6 and
    // multiplying by 4, that takes 30 rejections in a row.
    for (int iteration = 0; iteration < 400 && lambda < 1e12; ++iteration)
    {
        Eigen::VectorXd r;
        Eigen::MatrixXd jacobian;
        Linearize(model, pairs, c, r, jacobian);
        // Damped step from the augmented system [J; sqrt(lambda) I] delta = [-r; 0].
        Eigen::MatrixXd augmented(jacobian.rows() + coefficientCount, coefficientCount);
        augmented << jacobian,
            std::sqrt(lambda) * Eigen::MatrixXd::Identity(coefficientCount, coefficientCount);
        Eigen::VectorXd rhs = Eigen::VectorXd::Zero(augmented.rows());
        rhs.head(r.size()) = -r;
        // The least-squares solve of the stacked system minimises |J delta + r|^2 + lambda
        // |delta|^2. That is the Levenberg-Marquardt step (J^T J + lambda I) delta = -J^T r,
        // without forming J^T J.
        const Eigen::VectorXd candidate = c + augmented.colPivHouseholderQr().solve(rhs);
        const double candidateError = GridResidual(model, pairs, candidate);
        // A step is kept only if it lowers the grid residual; then the damping drops by 3, but not
        // below 1e-12. A rejected step keeps c and quadruples lambda.
        if (candidateError < error)
        {
            c = candidate;
            error = candidateError;
            lambda = std::max(lambda / 3.0, 1e-12);
        }
        else
        {
            lambda *= 4.0;
        }
    }
    return c;
}

class ZuStrongLensFit : public testing::TestWithParam<LensCase>
{
};

TEST_P(ZuStrongLensFit, GridResidualIsCloseToALongRunReferenceFit)
{
    auto model = GetParam().make();
    // The coefficient count leaves out the four leading focal and centre parameters.
    const int count = model->GetParameterCount() - 4;
    ZucDistortMetricReciprocalCalibrator calibrator(*model);
    calibrator.ComputeReciprocal(std::vector<double>(static_cast<std::size_t>(count), 0.0));
    const Pairs pairs = calibrator.GetPairs();
    // The calibrator is required to sample exactly 400 grid pairs.
    ASSERT_EQ(pairs.size(), 400u);
    const std::vector<double> fitted = model->GetUndistortParameters();
    // The map skips the four leading parameters and views only the fitted coefficients.
    const Eigen::VectorXd fit = Eigen::Map<const Eigen::VectorXd>(fitted.data() + 4, count);
    // The round trip must be measured here. GridResidual and ReferenceFit afterwards overwrite the
    // model's undistort coefficients, and ReferenceFit leaves them at its last candidate.
    const RoundTrip figures = MeasureRoundTrip(*model);
    const double fitResidual = GridResidual(*model, pairs, fit);
    const double referenceResidual = GridResidual(*model, pairs, ReferenceFit(*model, pairs, count));
    std::printf("%-28s displacement %7.2f px  rms %.4f  max %.4f  grid %.3g (reference %.3g)\n",
                GetParam().name.c_str(), figures.displacement, figures.rms, figures.max, fitResidual,
                referenceResidual);
    // More than 80 px of displacement confirms the lens is strong, beyond the 70 px moderate bar.
    EXPECT_GT(figures.displacement, 80.0);
    // The fit may be up to 10% worse than the reference. The 1e-9 term keeps a near-zero reference
    // residual from demanding an exact match.
    EXPECT_LE(fitResidual, 1.1 * referenceResidual + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, ZuStrongLensFit,
    testing::Values(LensCase{"BrownStrong", Lens<ZuSimpleBrownModelLensDistortion>({-0.3, 0.1})},
                    LensCase{"SphericalStrong", Lens<ZuSphericalLensModel>({-0.25, 0.004, -0.003, 0.06})},
                    LensCase{"AnamorphicDegree4Strong",
                             Lens<ZuAnamorphicLensDistortionDegree4>({0.02, -0.01, -0.2, 0.04, 0.03, 0.0, 0.0,
                                                                      -0.25, -0.03, 0.04})},
                    LensCase{"AnamorphicDegree6Strong",
                             Lens<ZuAnamorphicLensDistortionDegree6>({-0.2, 0.04, 0.03, 0.0, 0.0, 0.0, 0.0,
                                                                      0.0, 0.0, -0.25, -0.03, 0.04, 0.0, 0.0,
                                                                      0.0, 0.0, 0.0, 0.0, 0.1})}),
    [](const testing::TestParamInfo<LensCase>& info) { return info.param.name; });

// --- The fit as the samples drive it --------------------------------------------------------

TEST(ZuReciprocalFit, AddSampleStoresTheFittedReciprocal)
{
    auto fitted = Lens<ZuSimpleBrownModelLensDistortion>({-0.15, 0.02, 0.0, 0.001, -0.001})();
    fitted->ComputeReciprocal();
    ZuSimpleBrownModelLensDistortion model(0, 0, kFittedModelResolution);
    // The sample carries the fitted model's distortion parameters. The test requires AddSample to
    // accept it and to store the same reciprocal that ComputeReciprocal produced.
    EXPECT_TRUE(model.AddSample(fitted->GetDistortParameters(), 0.3, 0.7, 1.0));
    const std::vector<double> expected = fitted->GetUndistortParameters();
    const std::vector<double> reciprocal = model.GetUndistortParameters();
    // 10 parameters means 4 focal and centre parameters plus 6 Brown coefficients.
    ASSERT_EQ(reciprocal.size(), 10u);
    for (std::size_t k = 4; k < reciprocal.size(); ++k)
    {
        EXPECT_NEAR(reciprocal[k], expected[k], 1e-12) << k;
    }
    const RoundTrip figures = MeasureRoundTrip(model);
    EXPECT_LE(figures.rms, 0.1);
    EXPECT_LE(figures.max, 0.5);
}

// Fitted reciprocals are written into output files: these pin the fit's
// numbers as this project computes them.
TEST(ZuReciprocalFit, FittedCoefficientsAreStable)
{
    struct Golden
    {
        ModelFactory make;
        std::vector<double> coefficients;
    };
    // The goldens are the Brown coefficients (6 values) and the AnamorphicDegree4 coefficients (14
    // values), from index 4 on.
    const std::vector<Golden> cases{
        {Lens<ZuSimpleBrownModelLensDistortion>({-0.15, 0.02, 0.0, 0.001, -0.001}),
         {0.14998749178931414, 0.047614227345096759, 0.018121953907200141, -0.0011730169939368762,
          0.0012239159906409817, 0.0}},
        {Lens<ZuAnamorphicLensDistortionDegree4>(
             {0.01, -0.01, -0.06, 0.01, 0.005, 0.0, 0.0, -0.08, -0.01, 0.01}),
         {0.0099988396039976581, -0.0099995142639372116, 0.059985950923543321, -0.0099534553284883129,
          0.0067987627285494507, -0.0040086250864285848, -0.00056856883913501308, 0.080033969940642047,
          0.010048339085689402, 0.0063485475044273623, 0.00095009630772144662, -0.00074421544341173951, 0.0,
          0.0}}};
    for (const Golden& golden : cases)
    {
        auto model = golden.make();
        model->ComputeReciprocal();
        const std::vector<double> reciprocal = model->GetUndistortParameters();
        ASSERT_EQ(reciprocal.size(), golden.coefficients.size() + 4);
        for (std::size_t k = 0; k < golden.coefficients.size(); ++k)
        {
            // The tolerance 1e-12 holds each written coefficient to its pinned value. A failure
            // names the parameter.
            EXPECT_NEAR(reciprocal[4 + k], golden.coefficients[k], 1e-12)
                << model->GetParameterName(int(4 + k));
        }
    }
}

TEST(ZuReciprocalFit, ZeroCoefficientsGiveAZeroReciprocal)
{
    // With no coefficients given, padding makes every lens coefficient zero. The test requires the
    // 13 reciprocal coefficients to be exactly zero, not merely small.
    auto model = Lens<ZuOpencvLensDistortion>({})();
    model->ComputeReciprocal();
    const std::vector<double> reciprocal = model->GetUndistortParameters();
    EXPECT_EQ(std::vector<double>(reciprocal.begin() + 4, reciprocal.end()), std::vector<double>(13, 0.0));
}

} // namespace
