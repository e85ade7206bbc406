/*
 * Checks the polynomials of the five pixel models against forms written independently from the
 * coefficient list. The anamorphic models are evaluated through polar factors in rho and phi, and
 * the spherical ones are written out term by term. One parameterised suite compares both the
 * distortion and the undistortion law with these oracles, and a second checks points worked out by
 * hand. The last parts verify that default coefficients give the identity, and that each model
 * limits its entries to [-0.5, 0.5] from a model-specific first index on.
 */
#include "ZuPixelTestModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;
using Eigen::Vector2i;
using Eigen::VectorXd;

constexpr double kPi = 3.141592653589793;

// ---------------------------------------------------------------------------
// Independent forms of the laws: the polar forms of the anamorphic models and
// the written-out spherical ones, evaluated directly from the coefficients.

Vector2d Rotate(const Vector2d& p, double radians)
{
    // Counter-clockwise rotation by the angle in radians.
    return Vector2d(std::cos(radians) * p.x() - std::sin(radians) * p.y(),
                    std::sin(radians) * p.x() + std::cos(radians) * p.y());
}

// 1 + sum of c[i] rho^power cos(multiple phi) over the listed terms.
double PolarFactor(const std::vector<double>& c, const std::vector<std::pair<int, int>>& terms, double rho,
                   double phi)
{
    double factor = 1.0;
    for (std::size_t i = 0; i < terms.size(); ++i)
    {
        // Each listed term has its own coefficient c[i], so c needs at least as many values as
        // there are terms.
        factor += c[i] * std::pow(rho, terms[i].first) * std::cos(terms[i].second * phi);
    }
    return factor;
}

// Five terms per axis for degree 4 and nine for degree 6. Every power of rho is even, and no angle
// multiple exceeds its power.
const std::vector<std::pair<int, int>> kDegree4Terms{{2, 0}, {2, 2}, {4, 0}, {4, 2}, {4, 4}};
const std::vector<std::pair<int, int>> kDegree6Terms{{2, 0}, {2, 2}, {4, 0}, {4, 2}, {4, 4},
                                                     {6, 0}, {6, 2}, {6, 4}, {6, 6}};

Vector2d AnamorphicDegree4Oracle(const VectorXd& k, const Vector2d& p)
{
    // The law works about the point -(k0, k1). It shifts there, scales x and y by their own polar
    // factors (coefficients 2 to 6 and 7 to 11) and shifts back, so that point stays fixed.
    const Vector2d shifted(p.x() + k[0], p.y() + k[1]);
    const double rho = shifted.norm();
    const double phi = std::atan2(shifted.y(), shifted.x());
    const std::vector<double> cx(k.data() + 2, k.data() + 7);
    const std::vector<double> cy(k.data() + 7, k.data() + 12);
    return Vector2d(shifted.x() * PolarFactor(cx, kDegree4Terms, rho, phi) - k[0],
                    shifted.y() * PolarFactor(cy, kDegree4Terms, rho, phi) - k[1]);
}

Vector2d AnamorphicDegree6Oracle(const VectorXd& k, const Vector2d& p)
{
    // Entry 18 holds the angle in degrees. The point is rotated by it, scaled on each axis with
    // coefficients 0 to 8 and 9 to 17, and rotated back.
    const double theta = k[18] * kPi / 180.0;
    const Vector2d rotated = Rotate(p, theta);
    const double rho = rotated.norm();
    const double phi = std::atan2(rotated.y(), rotated.x());
    const std::vector<double> cx(k.data(), k.data() + 9);
    const std::vector<double> cy(k.data() + 9, k.data() + 18);
    const Vector2d scaled(rotated.x() * PolarFactor(cx, kDegree6Terms, rho, phi),
                          rotated.y() * PolarFactor(cy, kDegree6Terms, rho, phi));
    return Rotate(scaled, -theta);
}

Vector2d AnamorphicDegree2Oracle(const VectorXd& k, const Vector2d& p)
{
    // Shift by (k5, k6). Only the x correction is divided by k1. With k0 = 0.1, k1 = 2 and the
    // point (0.5, 0): rho2 = 0.25 and x = 0.5 * (1 + 0.025 / 2) = 0.50625.
    const double u = p.x() + k[5];
    const double v = p.y() + k[6];
    const double rho2 = u * u + v * v;
    return Vector2d(u * (1.0 + (k[0] * rho2 + k[2] * v * v + k[4] * rho2 * rho2) / k[1]) - k[5],
                    v * (1.0 + k[0] * rho2 + k[3] * u * u + k[4] * rho2 * rho2) - k[6]);
}

// Radial C2, C4 with a Brown-style decentering term (U, V) growing with rho^2.
Vector2d SphericalDegree6Oracle(const VectorXd& k, const Vector2d& p)
{
    const double u = p.x() + k[0];
    const double v = p.y() + k[1];
    const double rho2 = u * u + v * v;
    // C2 and C4 sit at entries 2 and 5; the decentering pairs are entries 3 and 4 at rho^0 and
    // entries 6 and 7 at rho^2.
    const double radial = 1.0 + k[2] * rho2 + k[5] * rho2 * rho2;
    const double tangentialU = k[3] + k[6] * rho2;
    const double tangentialV = k[4] + k[7] * rho2;
    const double dx = 2.0 * tangentialV * u * v + tangentialU * (rho2 + 2.0 * u * u);
    const double dy = tangentialV * (rho2 + 2.0 * v * v) + 2.0 * tangentialU * u * v;
    return Vector2d(u * radial + dx - k[0], v * radial + dy - k[1]);
}

Vector2d SphericalDegree2Oracle(const VectorXd& k, const Vector2d& p)
{
    const double r2 = p.squaredNorm();
    // Radial factor 1 + K1 r^2 + K2 r^4; at r = 1 with K1 = 0.1 and K2 = 0.01 it is 1.11.
    return p * (1.0 + k[0] * r2 + k[1] * r2 * r2);
}

struct LawCase
{
    std::string name;
    // Builds a prepared model of the case's type.
    std::function<std::unique_ptr<ZuDistortPixelCamModel>()> make;
    std::function<Vector2d(const VectorXd&, const Vector2d&)> oracle;
};

template <typename Model>
std::unique_ptr<ZuDistortPixelCamModel> MakeModel()
{
    // Copies the prepared model into a heap object, so all cases share the base-class interface.
    return std::make_unique<Model>(MakePixelModel<Model>());
}

// Coefficients that exercise every term, the squeeze of type 10 kept near 1.
VectorXd VariedCoefficients(int count, int type)
{
    VectorXd k(count);
    for (int i = 0; i < count; ++i)
    {
        // Values at most 0.03 in magnitude with varying sign, inside the clamp range.
        k[i] = 0.03 * std::sin(1.7 * i + 0.4);
    }
    if (type == ZuDistortionType::CineLensAnamorphicDegree2)
    {
        // The degree-2 oracle divides the x correction by entry 1, so that entry gets 1.3 instead
        // of a value near 0.
        k[1] = 1.3;
    }
    if (type == ZuDistortionType::CineLensAnamorphicDegree6)
    {
        // Entry 18 is the degree-6 angle; 23 degrees exercises the rotation, and the clamp later
        // limits it to 0.5.
        k[18] = 23.0;
    }
    return k;
}

class ZuPixelLawTest : public ::testing::TestWithParam<LawCase>
{
};

TEST_P(ZuPixelLawTest, BothLawsMatchTheIndependentForm)
{
    const std::unique_ptr<ZuDistortPixelCamModel> model = GetParam().make();
    const VectorXd k = VariedCoefficients(model->GetCoefficientCount(), model->GetDistortionType());
    // Parameters are not clamped, so theta and the squeeze arrive unchanged.
    model->SetDistortParameters(ParameterVector(Vector2d(1, 1), Vector2d(0.5, 0.5), k));
    for (const Vector2d& p :
         {Vector2d(0.3, -0.4), Vector2d(-0.9, 0.2), Vector2d(0.7, 0.7), Vector2d(0.0, 0.0)})
    {
        const Vector2d expected = GetParam().oracle(k, p);
        const Vector2d actual = model->ApplyDistortPolynomial(p);
        EXPECT_NEAR(actual.x(), expected.x(), 1e-12) << p.transpose();
        EXPECT_NEAR(actual.y(), expected.y(), 1e-12) << p.transpose();
    }
    // The undistortion law reads its own list: still the identity.
    EXPECT_EQ(model->ApplyUndistortPolynomial(Vector2d(0.3, -0.4)), Vector2d(0.3, -0.4));
    // A clamped copy of k, since SetUndistortCoefficients clamps: for degree 6 the angle 23
    // becomes 0.5, while for degree 2 entry 1 stays 1.3 because clamping starts at entry 2.
    const VectorXd clamped = [&]
    {
        VectorXd c = k;
        model->ClampCoefficients(c);
        return c;
    }();
    model->SetUndistortCoefficients(k);
    const Vector2d expected = GetParam().oracle(clamped, Vector2d(0.3, -0.4));
    EXPECT_NEAR(model->ApplyUndistortPolynomial(Vector2d(0.3, -0.4)).x(), expected.x(), 1e-12);
    EXPECT_NEAR(model->ApplyUndistortPolynomial(Vector2d(0.3, -0.4)).y(), expected.y(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ZuPixelLawTest,
    ::testing::Values(
        LawCase{"AnamorphicDegree4", MakeModel<ZuDistortPixelAnamorphicDegree4>, AnamorphicDegree4Oracle},
        LawCase{"AnamorphicDegree6", MakeModel<ZuDistortPixelAnamorphicDegree6>, AnamorphicDegree6Oracle},
        LawCase{"AnamorphicDegree2", MakeModel<ZuDistortPixelAnamorphicDegree2>, AnamorphicDegree2Oracle},
        LawCase{"SphericalDegree6", MakeModel<ZuDistortPixelSphericalDegree6>, SphericalDegree6Oracle},
        LawCase{"SphericalDegree2", MakeModel<ZuDistortPixelSphericalDegree2>, SphericalDegree2Oracle}),
    [](const ::testing::TestParamInfo<LawCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Hand-computed points

struct PointCase
{
    std::string name;
    std::function<std::unique_ptr<ZuDistortPixelCamModel>()> make;
    // Entries set on the default coefficient list, by index.
    std::vector<std::pair<int, double>> coefficients;
    Vector2d input;
    // Output of the distortion law, worked by hand.
    Vector2d expected;
};

class ZuPixelPointTest : public ::testing::TestWithParam<PointCase>
{
};

TEST_P(ZuPixelPointTest, MapsThePoint)
{
    const std::unique_ptr<ZuDistortPixelCamModel> model = GetParam().make();
    const VectorXd k = WithCoefficients(*model, GetParam().coefficients);
    model->SetDistortParameters(ParameterVector(Vector2d(1, 1), Vector2d(0.5, 0.5), k));
    const Vector2d actual = model->ApplyDistortPolynomial(GetParam().input);
    EXPECT_NEAR(actual.x(), GetParam().expected.x(), 1e-12);
    EXPECT_NEAR(actual.y(), GetParam().expected.y(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Models, ZuPixelPointTest,
                         ::testing::Values(PointCase{"Degree2SqueezeDividesX",
                                                     MakeModel<ZuDistortPixelAnamorphicDegree2>,
                                                     {{0, 0.1}, {1, 2.0}},
                                                     Vector2d(0.5, 0.0),
                                                     Vector2d(0.50625, 0.0)},
                                           PointCase{"Degree2SqueezeLeavesY",
                                                     MakeModel<ZuDistortPixelAnamorphicDegree2>,
                                                     {{0, 0.1}, {1, 2.0}},
                                                     Vector2d(0.0, 0.5),
                                                     Vector2d(0.0, 0.5125)},
                                           PointCase{"Degree6Theta90ScalesY",
                                                     MakeModel<ZuDistortPixelAnamorphicDegree6>,
                                                     {{0, 0.1}, {18, 90.0}},
                                                     Vector2d(0.0, 0.5),
                                                     Vector2d(0.0, 0.5125)},
                                           PointCase{"Degree6Theta90KeepsX",
                                                     MakeModel<ZuDistortPixelAnamorphicDegree6>,
                                                     {{0, 0.1}, {18, 90.0}},
                                                     Vector2d(0.5, 0.0),
                                                     Vector2d(0.5, 0.0)},
                                           PointCase{"Spherical2Radial",
                                                     MakeModel<ZuDistortPixelSphericalDegree2>,
                                                     {{0, 0.1}, {1, 0.01}},
                                                     Vector2d(0.6, 0.8),
                                                     Vector2d(0.6 * 1.11, 0.8 * 1.11)},
                                           PointCase{"Degree4CentreIsFixed",
                                                     MakeModel<ZuDistortPixelAnamorphicDegree4>,
                                                     {{0, 0.1}, {2, 0.2}, {4, 0.1}, {7, -0.2}, {11, 0.3}},
                                                     Vector2d(-0.1, 0.0),
                                                     Vector2d(-0.1, 0.0)},
                                           PointCase{"Spherical6CentreIsFixed",
                                                     MakeModel<ZuDistortPixelSphericalDegree6>,
                                                     {{0, -0.2}, {1, 0.1}, {2, 0.3}, {3, 0.05}, {4, 0.05}},
                                                     Vector2d(0.2, -0.1),
                                                     Vector2d(0.2, -0.1)}),
                         [](const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST(ZuDistortPixelModels, SphericalDegree2FreeFunction)
{
    const Vector2d result = ApplySphericalDegree2(Vector2d(0.1, 0.01), Vector2d(0.6, 0.8));
    // With r^2 = 0.36 + 0.64 = 1 the factor is 1.11, so x = 0.6 * 1.11 = 0.666.
    EXPECT_NEAR(result.x(), 0.666, 1e-15);
    EXPECT_NEAR(result.y(), 0.888, 1e-15);
}

// ---------------------------------------------------------------------------
// Defaults and clamping

template <typename Model>
class ZuPixelModelDefaultsTest : public ::testing::Test
{
};
using PixelModels = ::testing::Types<ZuDistortPixelAnamorphicDegree4, ZuDistortPixelAnamorphicDegree6,
                                     ZuDistortPixelAnamorphicDegree2, ZuDistortPixelSphericalDegree6,
                                     ZuDistortPixelSphericalDegree2>;
TYPED_TEST_SUITE(ZuPixelModelDefaultsTest, PixelModels);

// Before any preparation (no refresh at construction) and after one.
TYPED_TEST(ZuPixelModelDefaultsTest, DefaultsAreTheIdentity)
{
    TypeParam fresh(0, 0, Vector2i(1920, 1080));
    const TypeParam prepared = MakePixelModel<TypeParam>();
    for (const Vector2d& p : {Vector2d(0.3, -0.4), Vector2d(-1.2, 0.9)})
    {
        // Both models are reached through the base pointer, so the shared interface is what gets
        // checked.
        for (const ZuDistortPixelCamModel* model : {static_cast<const ZuDistortPixelCamModel*>(&fresh),
                                                    static_cast<const ZuDistortPixelCamModel*>(&prepared)})
        {
            // (-1.2, 0.9) lies outside the unit circle, so the identity is not only a small-radius
            // effect.
            EXPECT_NEAR((model->ApplyDistortPolynomial(p) - p).norm(), 0.0, 1e-15);
            EXPECT_NEAR((model->ApplyUndistortPolynomial(p) - p).norm(), 0.0, 1e-15);
        }
    }
}

struct ClampCase
{
    std::string name;
    std::function<std::unique_ptr<ZuDistortPixelCamModel>()> make;
    // Index of the first coefficient limited to [-0.5, 0.5]; entries before it pass through
    // unchanged.
    int firstClamped;
};

class ZuPixelClampTest : public ::testing::TestWithParam<ClampCase>
{
};

TEST_P(ZuPixelClampTest, LimitsTheModelsEntries)
{
    const std::unique_ptr<ZuDistortPixelCamModel> model = GetParam().make();
    const int count = model->GetCoefficientCount();
    VectorXd list(count);
    for (int i = 0; i < count; ++i)
    {
        // Entry 1 is 3.0, even entries are 0.9 and odd ones -0.9, so every clamped entry starts
        // outside the range. For a first index of 2, entries 0 and 1 keep 0.9 and 3.0, while
        // entries 2 and 3 become 0.5 and -0.5.
        list[i] = i == 1 ? 3.0 : (i % 2 == 0 ? 0.9 : -0.9);
    }
    // The setter applies the model's own clamp before storing.
    model->SetUndistortCoefficients(list);
    const VectorXd stored = model->GetUndistortCoefficients();
    for (int i = 0; i < count; ++i)
    {
        const double expected = i < GetParam().firstClamped ? list[i] : std::clamp(list[i], -0.5, 0.5);
        EXPECT_EQ(stored[i], expected) << i;
    }
    // A short list: models that start at entry 2 leave it alone.
    VectorXd shortList(2);
    shortList << 0.9, -3.0;
    model->ClampCoefficients(shortList);
    // With a first index of 0 both short entries are clamped; otherwise the list is too short to
    // reach a clamped entry.
    EXPECT_EQ(shortList[0], GetParam().firstClamped == 0 ? 0.5 : 0.9);
    EXPECT_EQ(shortList[1], GetParam().firstClamped == 0 ? -0.5 : -3.0);
    // Inside the range nothing moves.
    VectorXd inside = VectorXd::Constant(count, 0.25);
    // 0.25 lies inside the range for every entry, so the clamp must leave the list as it is.
    model->ClampCoefficients(inside);
    EXPECT_TRUE(inside.isApprox(VectorXd::Constant(count, 0.25)));
}

INSTANTIATE_TEST_SUITE_P(
    Models, ZuPixelClampTest,
    ::testing::Values(ClampCase{"AnamorphicDegree4", MakeModel<ZuDistortPixelAnamorphicDegree4>, 0},
                      ClampCase{"AnamorphicDegree6", MakeModel<ZuDistortPixelAnamorphicDegree6>, 0},
                      ClampCase{"AnamorphicDegree2", MakeModel<ZuDistortPixelAnamorphicDegree2>, 2},
                      ClampCase{"SphericalDegree6", MakeModel<ZuDistortPixelSphericalDegree6>, 2},
                      ClampCase{"SphericalDegree2", MakeModel<ZuDistortPixelSphericalDegree2>, 2}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return info.param.name; });

} // namespace
