/*
 * Checks the degree-4 and degree-6 anamorphic models against a direct polar evaluation of their
 * terms. Random points are distorted by the model and compared with each axis scaled by 1 + Σ d_k
 * ρ^n cos(mφ): about a shifted centre for degree 4, and in a frame turned by theta for degree 6.
 * Further tests cover identity under zero coefficients, degree 4 storing theta without applying
 * it, the expanded coefficient tables, names and counts of parameters, and cloning.
 */
#include "ZuAnamorphicLensDistortionDegree4.h"
#include "ZuAnamorphicLensDistortionDegree6.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace
{

using Eigen::Vector2d;

const Eigen::Vector2i kAnamorphicModelResolution(1920, 1080);

std::vector<Vector2d> UniformPointsInSquare(int count, double extent, unsigned seed)
{
    // A fixed seed makes the points the same on every run. Coordinates are uniform over the
    // half-open range [-extent, extent).
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> coordinate(-extent, extent);
    std::vector<Vector2d> points;
    for (int i = 0; i < count; ++i)
    {
        points.emplace_back(coordinate(generator), coordinate(generator));
    }
    return points;
}

// 1 + sum of d_k rho^n cos(m phi) for the terms (n, m) in order, evaluated directly.
template <std::size_t Count>
double PolarFactor(const double* d, const std::array<std::array<int, 2>, Count>& terms, double rho,
                   double phi)
{
    double factor = 1.0;
    for (std::size_t k = 0; k < Count; ++k)
    {
        factor += d[k] * std::pow(rho, terms[k][0]) * std::cos(terms[k][1] * phi);
    }
    return factor;
}

// Each pair is (power of ρ, multiple of φ). The order follows each axis's coefficients in d: the
// first five values are horizontal and the next five vertical for degree 4, and nine and nine for
// degree 6.
constexpr std::array<std::array<int, 2>, 5> kDegree4Terms{{{2, 0}, {2, 2}, {4, 0}, {4, 2}, {4, 4}}};
constexpr std::array<std::array<int, 2>, 9> kDegree6Terms{
    {{2, 0}, {2, 2}, {4, 0}, {4, 2}, {4, 4}, {6, 0}, {6, 2}, {6, 4}, {6, 6}}};

// The degree-4 vector has 4 intrinsics (focal 1, 1 and centre 0.5, 0.5), the centre shift, 10
// coefficients, theta and a trailing 0: 4 + 2 + 10 + 2 = 18 values. That puts theta at index 16
// and the nodal point at 17, as the names test expects.
std::vector<double> Degree4Parameters(double cx, double cy, const std::array<double, 10>& d, double theta)
{
    std::vector<double> parameters{1.0, 1.0, 0.5, 0.5, cx, cy};
    parameters.insert(parameters.end(), d.begin(), d.end());
    parameters.insert(parameters.end(), {theta, 0.0});
    return parameters;
}

// There is no centre shift here: 4 + 18 + 2 = 24 values, with theta at index 22 and the nodal
// point at 23.
std::vector<double> Degree6Parameters(const std::array<double, 18>& d, double theta)
{
    std::vector<double> parameters{1.0, 1.0, 0.5, 0.5};
    parameters.insert(parameters.end(), d.begin(), d.end());
    parameters.insert(parameters.end(), {theta, 0.0});
    return parameters;
}

TEST(ZuAnamorphicLensDistortionDegree4, AgreesWithItsPolarFormAboutTheShiftedCentre)
{
    const std::array<double, 10> d{-0.08, 0.02, 0.01, -0.004, 0.003, -0.1, -0.015, 0.012, 0.005, -0.002};
    const double cx = 0.03, cy = -0.02;
    ZuAnamorphicLensDistortionDegree4 model(0, 0, kAnamorphicModelResolution);
    model.SetDistortParameters(Degree4Parameters(cx, cy, d, 0.7));
    for (const Vector2d& p : UniformPointsInSquare(200, 1.2, 11))
    {
        // The law under test: shift the point by (cx, cy), scale each axis by its own polar factor
        // at q, then shift back. With cx = 0.03, the point p = (0, 0) is measured at ρ = |(0.03,
        // -0.02)|, not at zero.
        const Vector2d q = p + Vector2d(cx, cy);
        const double rho = q.norm();
        const double phi = std::atan2(q.y(), q.x());
        const Vector2d result = model.DistortNormalized(p);
        // The 1e-12 tolerance absorbs the rounding difference between pow and cos here and the
        // model's expanded polynomial.
        EXPECT_NEAR(result.x(), q.x() * PolarFactor(&d[0], kDegree4Terms, rho, phi) - cx, 1e-12);
        EXPECT_NEAR(result.y(), q.y() * PolarFactor(&d[5], kDegree4Terms, rho, phi) - cy, 1e-12);
    }
}

TEST(ZuAnamorphicLensDistortionDegree6, AgreesWithItsPolarFormInTheTurnedFrame)
{
    const std::array<double, 18> d{-0.08, 0.02,   0.01,  -0.004, 0.003,  -0.002, 0.001,  0.0005, -0.0007,
                                   -0.1,  -0.015, 0.012, 0.005,  -0.002, 0.002,  -0.001, 0.0003, 0.0004};
    const double theta = 0.3; // radians
    ZuAnamorphicLensDistortionDegree6 model(0, 0, kAnamorphicModelResolution);
    model.SetDistortParameters(Degree6Parameters(d, theta));
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (const Vector2d& p : UniformPointsInSquare(200, 1.2, 12))
    {
        const Vector2d q(c * p.x() - s * p.y(), s * p.x() + c * p.y());
        const double rho = q.norm();
        const double phi = std::atan2(q.y(), q.x());
        const double u = q.x() * PolarFactor(&d[0], kDegree6Terms, rho, phi);
        const double v = q.y() * PolarFactor(&d[9], kDegree6Terms, rho, phi);
        const Vector2d result = model.DistortNormalized(p);
        EXPECT_NEAR(result.x(), c * u + s * v, 1e-12);
        EXPECT_NEAR(result.y(), -s * u + c * v, 1e-12);
    }
}

TEST(ZuAnamorphicLensDistortion, ZeroCoefficientsAreTheIdentityForAnyThetaAndCentre)
{
    ZuAnamorphicLensDistortionDegree4 degree4(0, 0, kAnamorphicModelResolution);
    // The degree-4 undistortion vector has 14 values: centre shift at 0 and 1, ten terms, theta at
    // 12 and one more. With every term zero the result is p for any shift and theta, here 0.2,
    // -0.1 and 1.1.
    degree4.SetDistortParameters(Degree4Parameters(0.2, -0.1, {}, 1.1));
    degree4.SetUndistortCoefficients({0.2, -0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.1, 0});
    ZuAnamorphicLensDistortionDegree6 degree6(0, 0, kAnamorphicModelResolution);
    degree6.SetDistortParameters(Degree6Parameters({}, 0.6));
    // The degree-6 undistortion vector has 20 values, with theta at index 18.
    degree6.SetUndistortCoefficients({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.6, 0});
    for (const Vector2d& p : UniformPointsInSquare(50, 1.5, 13))
    {
        // 1e-15 rather than exact equality, because turning and turning back, or shifting and
        // shifting back, rounds.
        EXPECT_LT((degree4.DistortNormalized(p) - p).norm(), 1e-15);
        EXPECT_LT((degree4.UndistortNormalized(p) - p).norm(), 1e-15);
        EXPECT_LT((degree6.DistortNormalized(p) - p).norm(), 1e-15);
        EXPECT_LT((degree6.UndistortNormalized(p) - p).norm(), 1e-15);
    }
}

// Theta 0 and 0.5 give bit-identical results. Yet the distort block holds the turned matrix, with
// sin 0.5 at (1, 0), and raw index 12, theta's slot in the 14-value layout, holds 0.5.
TEST(ZuAnamorphicLensDistortionDegree4, ThetaIsPreparedButNeverApplied)
{
    const std::array<double, 10> d{-0.08, 0.02, 0.01, -0.004, 0.003, -0.1, -0.015, 0.012, 0.005, -0.002};
    ZuAnamorphicLensDistortionDegree4 model(0, 0, kAnamorphicModelResolution);
    model.SetDistortParameters(Degree4Parameters(0.01, 0.02, d, 0.0));
    const Vector2d p(0.6, -0.45);
    const Vector2d unturned = model.DistortNormalized(p);
    model.SetDistortParameters(Degree4Parameters(0.01, 0.02, d, 0.5));
    EXPECT_EQ(model.DistortNormalized(p), unturned);
    EXPECT_NEAR(model.GetDistortBlock().rotation(1, 0), std::sin(0.5), 1e-16);
    EXPECT_EQ(model.GetDistortBlock().raw[12], 0.5);
    // The undistortion block is still the constructor's: zero and unturned.
    EXPECT_EQ(model.GetUndistortBlock().rotation, Eigen::Matrix2d::Identity());
}

TEST(ZuAnamorphicLensDistortionDegree6, PointOnTheTurnedHorizontalAxisStaysOnIt)
{
    std::array<double, 18> d{};
    d.fill(0.01);
    const double theta = 0.4;
    ZuAnamorphicLensDistortionDegree6 model(0, 0, kAnamorphicModelResolution);
    model.SetDistortParameters(Degree6Parameters(d, theta));
    // q = R p has q_y = 0 exactly when p lies along (cos theta, -sin theta).
    for (const double t : {-1.2, -0.3, 0.5, 1.0})
    {
        const Vector2d p = t * Vector2d(std::cos(theta), -std::sin(theta));
        const Vector2d result = model.DistortNormalized(p);
        const double turnedY = std::sin(theta) * result.x() + std::cos(theta) * result.y();
        EXPECT_NEAR(turnedY, 0.0, 1e-15) << t;
    }
}

// With d = 1..18, each expected entry shows which coefficients combine once cos(mφ) is written in
// x and y. For example, ρ² cos 2φ = x² - y², so the x² term gets d0 + d1 = 3 and the y² term d0 -
// d1 = -1. Every entry is an integer, so exact equality holds.
TEST(ZuAnamorphicLensDistortion, CoefficientMapsExpandThePolarTerms)
{
    ZuAnamorphicLensDistortionDegree6 model(0, 0, kAnamorphicModelResolution);
    std::array<double, 18> d{};
    for (std::size_t k = 0; k < d.size(); ++k)
    {
        d[k] = static_cast<double>(k + 1);
    }
    model.SetDistortParameters(Degree6Parameters(d, 0.0));
    const auto& horizontal = model.GetDistortBlock().horizontal;
    const std::array<double, 9> expected{1 + 2,
                                         1 - 2,
                                         3 + 4 + 5,
                                         2 * 3 - 6 * 5,
                                         3 - 4 + 5,
                                         6 + 7 + 8 + 9,
                                         3 * 6 + 7 - 5 * 8 - 15 * 9,
                                         3 * 6 - 7 - 5 * 8 + 15 * 9,
                                         6 - 7 + 8 - 9};
    EXPECT_EQ(horizontal, expected);
    // The vertical table expands the same way from d9 onwards, so its first entry is d9 + d10 = 10
    // + 11.
    EXPECT_EQ(model.GetDistortBlock().vertical[0], 10.0 + 11.0);
}

// Type 7 is degree 4 and type 3 is degree 6. The Jacobian's column counts, 14 and 20, equal the
// lengths of the undistortion coefficient vectors.
TEST(ZuAnamorphicLensDistortion, ParameterCountsNamesAndFittedCoefficients)
{
    ZuAnamorphicLensDistortionDegree4 degree4(0, 0, kAnamorphicModelResolution);
    EXPECT_EQ(degree4.GetDistortionType(), 7);
    EXPECT_EQ(degree4.GetParameterName(16), "theta");
    EXPECT_EQ(degree4.GetParameterName(17), "Nodal Point");
    EXPECT_EQ(degree4.GetParameterName(18), "Out of bounds");
    EXPECT_EQ(degree4.ComputeUndistortCoefficientJacobian(Vector2d(0.3, 0.2)).cols(), 14);
    ZuAnamorphicLensDistortionDegree6 degree6(0, 0, kAnamorphicModelResolution);
    EXPECT_EQ(degree6.GetDistortionType(), 3);
    EXPECT_EQ(degree6.GetParameterName(22), "theta");
    EXPECT_EQ(degree6.GetParameterName(23), "Nodal Point");
    EXPECT_EQ(degree6.GetParameterName(24), "Out of bounds");
    EXPECT_EQ(degree6.ComputeUndistortCoefficientJacobian(Vector2d(0.3, 0.2)).cols(), 20);
}

TEST(ZuAnamorphicLensDistortion, CloneCarriesBothBlocks)
{
    ZuAnamorphicLensDistortionDegree4 model(0, 0, kAnamorphicModelResolution);
    // The brace list fills only d0 and d1. The other eight coefficients are zero.
    model.SetDistortParameters(Degree4Parameters(0.01, 0.0, {-0.05, 0.01}, 0.2));
    model.SetUndistortCoefficients({0.0, 0.01, 0.04, -0.01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The cast proves the clone has the same concrete class. Both blocks, and undistortion itself,
    // must then match bit for bit.
    const auto copy = std::dynamic_pointer_cast<ZuAnamorphicLensDistortionDegree4>(model.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetDistortBlock().horizontal, model.GetDistortBlock().horizontal);
    EXPECT_EQ(copy->GetUndistortBlock().raw, model.GetUndistortBlock().raw);
    const Vector2d p(0.4, 0.3);
    EXPECT_EQ(copy->UndistortNormalized(p), model.UndistortNormalized(p));
}

} // namespace
