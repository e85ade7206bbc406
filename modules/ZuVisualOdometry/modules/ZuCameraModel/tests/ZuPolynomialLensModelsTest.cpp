/*
 * Tests the polynomial lens models on a 1920 × 1080 image. A typed suite checks what every model
 * shares: type number, parameter table, identity defaults, separate distortion and reciprocal sets
 * that use the same law, an ignored nodal point, Jacobians against central differences, and Clone.
 * Named anchor cases pin single coefficients to hand-computed points. OpenCV's projectPoints and
 * written-out polar forms serve as independent oracles. Parameter vectors are always focal (1, 1),
 * centre (0.5, 0.5), the coefficients, then zero padding.
 */
#include "ZuAnamorphicLensDistortionDegree4.h"
#include "ZuAnamorphicLensDistortionDegree6.h"
#include "ZuOpencvLensDistortion.h"
#include "ZuSimpleAnamorphicLensDistortion.h"
#include "ZuSimpleBrownModelLensDistortion.h"
#include "ZuSimpleSphericalLensModel.h"
#include "ZuSphericalLensModel.h"

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{

using Eigen::Matrix2d;
using Eigen::Vector2d;

// Resolution used for every model here; with unit focal it gives focal in pixels of (1920, 1080).
const Eigen::Vector2i kHd(1920, 1080);

// Parameters 0 to 3 of every model followed by its coefficients and a zero nodal point.
std::vector<double> WithIntrinsics(std::vector<double> coefficients, std::size_t parameterCount)
{
    // Example: Opencv takes 17 parameters, so four intrinsics plus twelve coefficients make 16,
    // and resize adds one zero for the nodal point. Shorter coefficient lists are zero-padded.
    std::vector<double> parameters{1.0, 1.0, 0.5, 0.5};
    parameters.insert(parameters.end(), coefficients.begin(), coefficients.end());
    parameters.resize(parameterCount, 0.0);
    return parameters;
}

template <typename Model>
Model MakeModel(const std::vector<double>& coefficients)
{
    // Sizes the vector from the model's own parameter count, so callers list only the leading
    // coefficients they care about.
    Model model(0, 0, kHd);
    model.SetDistortParameters(
        WithIntrinsics(coefficients, static_cast<std::size_t>(model.GetParameterCount())));
    return model;
}

// Seeded generator, so each call with the same seed yields the same points, uniform over the
// square [-extent, extent]².
std::vector<Vector2d> RandomPoints(int count, double extent, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> coordinate(-extent, extent);
    std::vector<Vector2d> points;
    for (int i = 0; i < count; ++i)
    {
        points.emplace_back(coordinate(generator), coordinate(generator));
    }
    return points;
}

// Column 0 is the derivative along x and column 1 along y. With h = 1e-6, truncation is of order
// h² and rounding about 1e-10, both well under the 1e-7 tolerance used below.
Matrix2d CentralDifferences(const ZuDistortMetricCameraModel& model, const Vector2d& p, bool distort)
{
    const double h = 1e-6;
    const auto law = [&](const Vector2d& q)
    { return distort ? model.DistortNormalized(q) : model.UndistortNormalized(q); };
    Matrix2d jacobian;
    jacobian.col(0) = (law(p + Vector2d(h, 0.0)) - law(p - Vector2d(h, 0.0))) / (2.0 * h);
    jacobian.col(1) = (law(p + Vector2d(0.0, h)) - law(p - Vector2d(0.0, h))) / (2.0 * h);
    return jacobian;
}

// --- What every polynomial model shares -------------------------------------------------------

struct ModelTraits
{
    // Expected type number, total parameter count, display name, and parameter names from index 4
    // onward.
    int type;
    int parameterCount;
    std::string displayName;
    std::vector<std::string> coefficientNames;
};

// Declared only; every model in the typed suite needs a specialisation below, or the test fails to
// link.
template <typename Model>
ModelTraits TraitsOf();
template <>
ModelTraits TraitsOf<ZuOpencvLensDistortion>()
{
    return {1,
            17,
            "Opencv",
            {"K1", "K2", "K3", "K4", "K5", "K6", "P1", "P2", "S1", "S2", "S3", "S4", "Nodal Point"}};
}
template <>
ModelTraits TraitsOf<ZuSphericalLensModel>()
{
    return {2, 11, "Spherical - Degree 4", {"C2", "U1", "V1", "C4", "U3", "V3", "Nodal Point"}};
}
template <>
ModelTraits TraitsOf<ZuSimpleAnamorphicLensDistortion>()
{
    return {4, 8, "Anamorphic - Degree 2", {"K1", "K2", "SqFactor", "Nodal Point"}};
}
template <>
ModelTraits TraitsOf<ZuSimpleSphericalLensModel>()
{
    return {5, 7, "Spherical - Degree 2", {"K1", "K2", "Nodal Point"}};
}
template <>
ModelTraits TraitsOf<ZuSimpleBrownModelLensDistortion>()
{
    return {6, 10, "Brown Conrady", {"K1", "K2", "K3", "P1", "P2", "Nodal Point"}};
}
template <>
ModelTraits TraitsOf<ZuAnamorphicLensDistortionDegree4>()
{
    // Two centre rows, ten coefficients, theta and the nodal point: 14 names after the four shared
    // rows, 18 in all.
    std::vector<std::string> names{"H Distortion Center", "V Distortion Center"};
    for (int i = 1; i <= 10; ++i)
    {
        names.push_back("Distortion " + std::to_string(i));
    }
    names.insert(names.end(), {"theta", "Nodal Point"});
    return {7, 18, "Anamorphic - Degree 4", names};
}
template <>
ModelTraits TraitsOf<ZuAnamorphicLensDistortionDegree6>()
{
    // Eighteen coefficients, theta and the nodal point: 20 names after the shared four, 24 in all.
    std::vector<std::string> names;
    for (int i = 1; i <= 18; ++i)
    {
        names.push_back("Distortion " + std::to_string(i));
    }
    names.insert(names.end(), {"theta", "Nodal Point"});
    return {3, 24, "Anamorphic - Degree 6", names};
}

template <typename Model>
class ZuPolynomialModel : public testing::Test
{
};

using PolynomialModels =
    testing::Types<ZuOpencvLensDistortion, ZuSphericalLensModel, ZuSimpleAnamorphicLensDistortion,
                   ZuSimpleSphericalLensModel, ZuSimpleBrownModelLensDistortion,
                   ZuAnamorphicLensDistortionDegree4, ZuAnamorphicLensDistortionDegree6>;
// Every TYPED_TEST below runs once for each of the seven models.
TYPED_TEST_SUITE(ZuPolynomialModel, PolynomialModels);

// Index 0 and the parameter count are the first invalid indices on either side, and both return
// "Out of bounds". Focal in pixels is focal times resolution, 1 × 1920 and 1 × 1080.
TYPED_TEST(ZuPolynomialModel, ConstructionSetsTypeTableAndDefaults)
{
    const ModelTraits traits = TraitsOf<TypeParam>();
    TypeParam model(7, 8, kHd);
    EXPECT_EQ(model.GetDistortionType(), traits.type);
    EXPECT_FALSE(model.IsClosedForm());
    ASSERT_EQ(model.GetParameterCount(), traits.parameterCount);
    EXPECT_EQ(model.GetParameterName(0), "H Focal");
    EXPECT_EQ(model.GetParameterName(3), "V Image Center");
    for (std::size_t i = 0; i < traits.coefficientNames.size(); ++i)
    {
        EXPECT_EQ(model.GetParameterName(static_cast<int>(4 + i)), traits.coefficientNames[i]) << i;
    }
    EXPECT_EQ(model.GetParameterName(traits.parameterCount), "Out of bounds");
    EXPECT_EQ(model.GetParameterName(-1), "Out of bounds");

    std::vector<double> defaults(static_cast<std::size_t>(traits.parameterCount), 0.0);
    defaults[0] = defaults[1] = 1.0;
    defaults[2] = defaults[3] = 0.5;
    EXPECT_EQ(model.GetDistortParameters(), defaults);
    EXPECT_EQ(model.GetUndistortParameters(), defaults);
    EXPECT_EQ(model.GetFocalPx(), Vector2d(1920.0, 1080.0));
}

// Default coefficients are zero, so both directions must return each point bit for bit.
TYPED_TEST(ZuPolynomialModel, FreshModelIsTheIdentityBothWays)
{
    const TypeParam model(0, 0, kHd);
    for (const Vector2d& p : RandomPoints(50, 2.0, 1))
    {
        EXPECT_EQ(model.DistortNormalized(p), p);
        EXPECT_EQ(model.UndistortNormalized(p), p);
    }
}

// The loop stops one short of the end so the nodal point stays zero; the coefficients cycle
// through 0.01, 0.02, 0.03.
TYPED_TEST(ZuPolynomialModel, SetDistortParametersLeavesTheReciprocalSetAlone)
{
    TypeParam model(0, 0, kHd);
    std::vector<double> parameters = model.GetDistortParameters();
    for (std::size_t k = 4; k + 1 < parameters.size(); ++k)
    {
        parameters[k] = 0.01 * static_cast<double>(k % 3 + 1);
    }
    const std::vector<double> reciprocalBefore = model.GetUndistortParameters();
    model.SetDistortParameters(parameters);
    const Vector2d p(0.3, -0.2);
    EXPECT_NE(model.DistortNormalized(p), p);
    EXPECT_EQ(model.GetUndistortParameters(), reciprocalBefore);
    EXPECT_EQ(model.UndistortNormalized(p), p);
}

// The count includes the nodal-point slot. The values cycle through -0.004, -0.001, 0.002 and
// 0.005, and a twin given them as distortion parameters must distort exactly as the model
// undistorts.
TYPED_TEST(ZuPolynomialModel, UndistortionUsesTheReciprocalCoefficientsWithTheSameLaw)
{
    TypeParam model(0, 0, kHd);
    const int count = model.GetParameterCount() - 4;
    std::vector<double> coefficients(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        coefficients[static_cast<std::size_t>(k)] = 0.003 * (k % 4) - 0.004;
    }
    model.SetUndistortCoefficients(coefficients);
    TypeParam twin(0, 0, kHd);
    twin.SetDistortParameters(
        WithIntrinsics(coefficients, static_cast<std::size_t>(model.GetParameterCount())));
    const std::vector<double> reciprocal = model.GetUndistortParameters();
    ASSERT_EQ(reciprocal.size(), static_cast<std::size_t>(model.GetParameterCount()));
    EXPECT_EQ(std::vector<double>(reciprocal.begin(), reciprocal.begin() + 4),
              (std::vector<double>{1.0, 1.0, 0.5, 0.5}));
    for (const Vector2d& p : RandomPoints(20, 1.0, 2))
    {
        EXPECT_EQ(model.UndistortNormalized(p), twin.DistortNormalized(p));
    }
}

// Both sets get 0.02 coefficients, then only the nodal point changes to 0.35; results must stay
// bit-identical.
TYPED_TEST(ZuPolynomialModel, NodalPointChangesNeitherDirection)
{
    TypeParam model(0, 0, kHd);
    std::vector<double> parameters = model.GetDistortParameters();
    for (std::size_t k = 4; k + 1 < parameters.size(); ++k)
    {
        parameters[k] = 0.02;
    }
    model.SetDistortParameters(parameters);
    model.SetUndistortCoefficients(std::vector<double>(parameters.begin() + 4, parameters.end()));
    const Vector2d p(0.4, 0.25);
    const Vector2d distorted = model.DistortNormalized(p);
    const Vector2d undistorted = model.UndistortNormalized(p);
    parameters.back() = 0.35;
    model.SetDistortParameters(parameters);
    model.SetUndistortCoefficients(std::vector<double>(parameters.begin() + 4, parameters.end()));
    EXPECT_EQ(model.DistortNormalized(p), distorted);
    EXPECT_EQ(model.UndistortNormalized(p), undistorted);
}

// Coefficients alternate in sign and shrink: index 4 gets 0.03, 5 gets -0.01, 6 gets 0.01 and 7
// gets -0.005, keeping both maps smooth over the 0.8 square.
TYPED_TEST(ZuPolynomialModel, JacobiansAgreeWithFiniteDifferences)
{
    TypeParam model(0, 0, kHd);
    std::vector<double> parameters = model.GetDistortParameters();
    for (std::size_t k = 4; k + 1 < parameters.size(); ++k)
    {
        parameters[k] = (k % 2 == 0 ? 0.03 : -0.02) / static_cast<double>(k - 3);
    }
    model.SetDistortParameters(parameters);
    model.SetUndistortCoefficients(std::vector<double>(parameters.begin() + 4, parameters.end()));
    for (const Vector2d& p : RandomPoints(25, 0.8, 3))
    {
        EXPECT_LT((model.GetDistortJacobian(p) - CentralDifferences(model, p, true)).cwiseAbs().maxCoeff(),
                  1e-7);
        EXPECT_LT((model.GetUndistortJacobian(p) - CentralDifferences(model, p, false)).cwiseAbs().maxCoeff(),
                  1e-7);
    }
}

// The dynamic cast checks that Clone returns the same concrete type; the comparisons check it
// carries both coefficient sets.
TYPED_TEST(ZuPolynomialModel, CloneDistortsAndUndistortsAsTheOriginal)
{
    TypeParam model(0, 0, kHd);
    std::vector<double> parameters = model.GetDistortParameters();
    for (std::size_t k = 4; k + 1 < parameters.size(); ++k)
    {
        parameters[k] = 0.01;
    }
    model.SetDistortParameters(parameters);
    model.SetUndistortCoefficients(std::vector<double>(parameters.size() - 4, -0.01));
    const auto copy = std::dynamic_pointer_cast<TypeParam>(model.Clone());
    ASSERT_TRUE(copy);
    const Vector2d p(0.5, -0.3);
    EXPECT_EQ(copy->DistortNormalized(p), model.DistortNormalized(p));
    EXPECT_EQ(copy->UndistortNormalized(p), model.UndistortNormalized(p));
    EXPECT_EQ(copy->GetUndistortParameters(), model.GetUndistortParameters());
}

// --- Anchors of the individual laws -----------------------------------------------------------

struct AnchorCase
{
    std::string name;
    int type;
    std::vector<double> coefficients;
    Vector2d point;
    Vector2d expected;
};

// Only types 1, 2, 4 and 5 have their own branch; any other number, such as the 6 used below,
// builds the Brown model.
std::unique_ptr<ZuDistortMetricCameraModel> MakeByType(int type, const std::vector<double>& coefficients)
{
    switch (type)
    {
    case 1:
        return std::make_unique<ZuOpencvLensDistortion>(MakeModel<ZuOpencvLensDistortion>(coefficients));
    case 2:
        return std::make_unique<ZuSphericalLensModel>(MakeModel<ZuSphericalLensModel>(coefficients));
    case 4:
        return std::make_unique<ZuSimpleAnamorphicLensDistortion>(
            MakeModel<ZuSimpleAnamorphicLensDistortion>(coefficients));
    case 5:
        return std::make_unique<ZuSimpleSphericalLensModel>(
            MakeModel<ZuSimpleSphericalLensModel>(coefficients));
    default:
        return std::make_unique<ZuSimpleBrownModelLensDistortion>(
            MakeModel<ZuSimpleBrownModelLensDistortion>(coefficients));
    }
}

class ZuPolynomialAnchor : public testing::TestWithParam<AnchorCase>
{
};

// A 1e-15 tolerance, so each anchor must be computed in essentially exact arithmetic.
TEST_P(ZuPolynomialAnchor, DistortsToTheStatedPoint)
{
    const AnchorCase& c = GetParam();
    const auto model = MakeByType(c.type, c.coefficients);
    const Vector2d result = model->DistortNormalized(c.point);
    EXPECT_NEAR(result.x(), c.expected.x(), 1e-15);
    EXPECT_NEAR(result.y(), c.expected.y(), 1e-15);
}

// Worked anchors: SimpleSpherical at (1, 0) gives 1 + 0.1 + 0.01 = 1.11. SimpleAnamorphic at (1,
// 1) has r² = 2, g = 0.2, x = 1.2 and y = 1 + 2 × 0.2 = 1.4. Without a squeeze, g = 0.2 + 0.02 × 4
// = 0.28 and y stays 1. BrownP1Diagonal gives x = 1 + 2 × 0.01 = 1.02 and y = 1 + 0.01 × (2 + 2) =
// 1.04. In OpencvK1K4Cancel, equal K1 and K4 make the radial ratio 1.
INSTANTIATE_TEST_SUITE_P(
    Laws, ZuPolynomialAnchor,
    testing::Values(AnchorCase{"OpencvS1", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0.01}, {1, 0}, {1.01, 0}},
                    AnchorCase{"OpencvS1Vertical", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0.01}, {0, 1}, {0.01, 1}},
                    AnchorCase{"OpencvK1K4Cancel", 1, {0.1, 0, 0, 0.1}, {0.7, -0.4}, {0.7, -0.4}},
                    AnchorCase{"SphericalU1", 2, {0, 0.01}, {1, 0}, {1.03, 0}},
                    AnchorCase{"SphericalU1Vertical", 2, {0, 0.01}, {0, 1}, {0.01, 1}},
                    AnchorCase{"BrownP1Horizontal", 6, {0, 0, 0, 0.01}, {1, 0}, {1, 0.01}},
                    AnchorCase{"BrownP1Vertical", 6, {0, 0, 0, 0.01}, {0, 1}, {0, 1.03}},
                    AnchorCase{"BrownP1Diagonal", 6, {0, 0, 0, 0.01}, {1, 1}, {1.02, 1.04}},
                    AnchorCase{"SimpleSpherical", 5, {0.1, 0.01}, {1, 0}, {1.11, 0}},
                    AnchorCase{"SimpleAnamorphic", 4, {0.1, 0, 2}, {1, 1}, {1.2, 1.4}},
                    AnchorCase{"SimpleAnamorphicNoSqueeze", 4, {0.1, 0.02}, {1, 1}, {1.28, 1}}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

// At (1, 0), the derivative of x(1 + k1r² + k2r⁴) along x is 1.11 + 2 × 0.1 + 4 × 0.01 = 1.35.
// Along y it is the factor 1.11, and the cross terms vanish because y = 0.
TEST(ZuSimpleSphericalLensModel, ClosedFormJacobianAnchor)
{
    const auto model = MakeModel<ZuSimpleSphericalLensModel>({0.1, 0.01});
    const Matrix2d jacobian = model.GetDistortJacobian(Vector2d(1, 0));
    EXPECT_NEAR(jacobian(0, 0), 1.35, 1e-15);
    EXPECT_NEAR(jacobian(1, 1), 1.11, 1e-15);
    EXPECT_EQ(jacobian(0, 1), 0.0);
    EXPECT_EQ(jacobian(1, 0), 0.0);
}

// The reciprocal set drives only the undistort Jacobian; the distortion set is still default, so
// its Jacobian is exactly the identity.
TEST(ZuSimpleSphericalLensModel, UndistortJacobianReadsTheReciprocalSet)
{
    ZuSimpleSphericalLensModel model(0, 0, kHd);
    model.SetUndistortCoefficients({0.1, 0.01, 0.0});
    EXPECT_NEAR(model.GetUndistortJacobian(Vector2d(1, 0))(0, 0), 1.35, 1e-15);
    EXPECT_EQ(model.GetDistortJacobian(Vector2d(1, 0)), Matrix2d::Identity());
}

// With K1 = 0.1 and K4 = -1 at r² = 1, the rational factor's denominator 1 + K4 r² is zero, so x
// comes out infinite or NaN.
TEST(ZuOpencvLensDistortion, PoleOfTheDenominatorIsNotGuarded)
{
    const auto model = MakeModel<ZuOpencvLensDistortion>({0.1, 0, 0, -1.0});
    EXPECT_FALSE(std::isfinite(model.DistortNormalized(Vector2d(1, 0)).x()));
}

// --- Independent oracles ----------------------------------------------------------------------

// OpenCV's projection with K = I and no pose gives the distorted normalized point itself.
std::vector<Vector2d> ProjectWithOpenCv(const std::vector<Vector2d>& points,
                                        const std::vector<double>& distCoeffs)
{
    // Each point sits at z = 1, with zero rotation and translation and an identity camera matrix,
    // so the projection is just the distorted normalized point.
    std::vector<cv::Point3d> objects;
    for (const Vector2d& p : points)
    {
        objects.emplace_back(p.x(), p.y(), 1.0);
    }
    std::vector<cv::Point2d> projected;
    cv::projectPoints(objects, cv::Vec3d(0, 0, 0), cv::Vec3d(0, 0, 0), cv::Matx33d::eye(), distCoeffs,
                      projected);
    std::vector<Vector2d> result;
    for (const cv::Point2d& q : projected)
    {
        result.emplace_back(q.x, q.y);
    }
    return result;
}

// Largest absolute coordinate difference over the pairs; both vectors are expected to be the same
// length.
double LargestDifference(const std::vector<Vector2d>& a, const std::vector<Vector2d>& b)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        largest = std::max(largest, (a[i] - b[i]).cwiseAbs().maxCoeff());
    }
    return largest;
}

TEST(ZuOpencvLensDistortion, AgreesWithProjectPoints)
{
    // K1 .. K6, P1, P2, S1 .. S4 here; OpenCV orders them k1, k2, p1, p2, k3 .. k6, s1 .. s4.
    const double k1 = -0.12, k2 = 0.03, k3 = -0.004, k4 = 0.05, k5 = -0.01, k6 = 0.002;
    // The same twelve values are passed to both sides, reordered for OpenCV in the call below.
    const double p1 = 0.0012, p2 = -0.0008, s1 = 0.0005, s2 = -0.0002, s3 = 0.0007, s4 = 0.0001;
    const auto model = MakeModel<ZuOpencvLensDistortion>({k1, k2, k3, k4, k5, k6, p1, p2, s1, s2, s3, s4});
    const std::vector<Vector2d> points = RandomPoints(400, 1.2, 4);
    std::vector<Vector2d> ours;
    for (const Vector2d& p : points)
    {
        ours.push_back(model.DistortNormalized(p));
    }
    EXPECT_LE(
        LargestDifference(ours, ProjectWithOpenCv(points, {k1, k2, p1, p2, k3, k4, k5, k6, s1, s2, s3, s4})),
        1e-12);
}

// Brown's five coefficients map to the first five OpenCV slots, in the order k1, k2, p1, p2, k3.
TEST(ZuSimpleBrownModelLensDistortion, AgreesWithProjectPoints)
{
    const double k1 = -0.15, k2 = 0.02, k3 = 0.003, p1 = 0.001, p2 = -0.001;
    const auto model = MakeModel<ZuSimpleBrownModelLensDistortion>({k1, k2, k3, p1, p2});
    const std::vector<Vector2d> points = RandomPoints(400, 1.2, 5);
    std::vector<Vector2d> ours;
    for (const Vector2d& p : points)
    {
        ours.push_back(model.DistortNormalized(p));
    }
    EXPECT_LE(LargestDifference(ours, ProjectWithOpenCv(points, {k1, k2, p1, p2, k3})), 1e-12);
}

// Polar form: radial scaling plus the decentering terms written with rho and phi.
TEST(ZuSphericalLensModel, AgreesWithItsPolarForm)
{
    // These six values go in at indices 4 to 9 in the order C2, U1, V1, C4, U3, V3, matching the
    // names in the Spherical traits.
    const double c2 = -0.1, u1 = 0.004, v1 = -0.003, c4 = 0.02, u3 = 0.001, v3 = 0.002;
    const auto model = MakeModel<ZuSphericalLensModel>({c2, u1, v1, c4, u3, v3});
    for (const Vector2d& p : RandomPoints(200, 1.2, 6))
    {
        const double rho = std::hypot(p.x(), p.y());
        const double phi = std::atan2(p.y(), p.x());
        const double u = u1 + u3 * rho * rho;
        const double v = v1 + v3 * rho * rho;
        const double radial = 1.0 + c2 * std::pow(rho, 2) + c4 * std::pow(rho, 4);
        // r^2 + 2x^2 = rho^2 (2 + cos 2phi), r^2 + 2y^2 = rho^2 (2 - cos 2phi), 2xy = rho^2 sin 2phi.
        const double expectedX = rho * std::cos(phi) * radial + u * rho * rho * (2.0 + std::cos(2 * phi)) +
                                 v * rho * rho * std::sin(2 * phi);
        const double expectedY = rho * std::sin(phi) * radial + v * rho * rho * (2.0 - std::cos(2 * phi)) +
                                 u * rho * rho * std::sin(2 * phi);
        const Vector2d result = model.DistortNormalized(p);
        EXPECT_NEAR(result.x(), expectedX, 1e-12);
        EXPECT_NEAR(result.y(), expectedY, 1e-12);
    }
}

// One pair of k1 and k2 for both models; the squeeze scales only the radial term in y, leaving x
// identical to the spherical model.
TEST(ZuSimpleRadialModels, AgreeWithTheirPolarForms)
{
    const double k1 = -0.08, k2 = 0.015, squeeze = 1.3;
    const auto spherical = MakeModel<ZuSimpleSphericalLensModel>({k1, k2});
    const auto anamorphic = MakeModel<ZuSimpleAnamorphicLensDistortion>({k1, k2, squeeze});
    for (const Vector2d& p : RandomPoints(200, 1.2, 7))
    {
        const double rho = std::hypot(p.x(), p.y());
        const double phi = std::atan2(p.y(), p.x());
        const double g = k1 * std::pow(rho, 2) + k2 * std::pow(rho, 4);
        const Vector2d radial = spherical.DistortNormalized(p);
        EXPECT_NEAR(radial.x(), rho * (1 + g) * std::cos(phi), 1e-12);
        EXPECT_NEAR(radial.y(), rho * (1 + g) * std::sin(phi), 1e-12);
        const Vector2d squeezed = anamorphic.DistortNormalized(p);
        EXPECT_NEAR(squeezed.x(), rho * (1 + g) * std::cos(phi), 1e-12);
        EXPECT_NEAR(squeezed.y(), rho * (1 + squeeze * g) * std::sin(phi), 1e-12);
    }
}

} // namespace
