/*
 * Tests ZuFovCamera, a closed-form field-of-view lens whose distortion maps radius r to atan(2 r
 * tan(w / 2)) / w in normalized coordinates, together with its inverse, its Jacobian and its pixel
 * conversions. Omega is entry 4 of the six-value parameter vector. Setting parameters refreshes
 * cached terms such as 2 tan(w / 2) and the inverses, which clones and samples must keep in step.
 * Because the inverse is closed form, no reciprocal fit is run and the undistort parameters stay
 * empty.
 */
#include "ZuFovCamera.h"
#include "ZuLoggerCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;

// Header path the logger puts into the ComputeReciprocal message; the expected text embeds it
// verbatim.
const char* const kHeader =
    "modules/ZuVisualOdometry/modules/ZuCameraModel/include/ZuCameraModel/ZuCalibCameraModel.h";

// A 1920 by 1080 model with only omega varied; the first two values times the image size give the
// focal lengths in pixels, e.g. 1.0 × 1920 = 1920.
ZuFovCamera MakeFov(double omega)
{
    ZuFovCamera model(0, 0, Eigen::Vector2i(1920, 1080));
    model.SetDistortParameters({1.0, 1.0, 0.5, 0.5, omega, 0.0});
    return model;
}

// The law written out independently: r_d = atan(2 r tan(w / 2)) / w.
Vector2d ClosedFormDistort(const Vector2d& p, double omega)
{
    const double r = std::sqrt(p.x() * p.x() + p.y() * p.y());
    const double rd = std::atan(2.0 * r * std::tan(omega / 2.0)) / omega;
    return p * (rd / r);
}

TEST(ZuFovCamera, ConstructionSetsTypeDefaultsAndTable)
{
    ZuFovCamera model(3, 4, Eigen::Vector2i(1280, 720));
    // Type 0 and closed form mark a model whose inverse needs no fitted coefficients.
    EXPECT_EQ(model.GetDistortionType(), 0);
    EXPECT_TRUE(model.IsClosedForm());
    EXPECT_EQ(model.GetParameterCount(), 6);
    EXPECT_EQ(model.GetDistortParameters(), (std::vector<double>{1.0, 1.0, 0.5, 0.5, 0.1, 0.0}));
    EXPECT_EQ(model.GetParameterName(4), "K1");
    EXPECT_EQ(model.GetParameterName(5), "Nodal Point");
    // Index 6 is past the six parameters, and the name table answers with a fixed text instead of
    // failing.
    EXPECT_EQ(model.GetParameterName(6), "Out of bounds");
    EXPECT_EQ(model.GetOmega(), 0.1);
    // The cached tan term is 2 tan(omega / 2) for the default omega of 0.1.
    EXPECT_EQ(model.GetTanTerm(), 2.0 * std::tan(0.05));
    EXPECT_EQ(model.GetFocalPx(), Vector2d(1280.0, 720.0));
    EXPECT_TRUE(model.GetUndistortParameters().empty());
}

struct DistortCase
{
    double omega;
    Vector2d point;
    Vector2d expected;
};

class ZuFovCameraLaw : public testing::TestWithParam<DistortCase>
{
};

TEST_P(ZuFovCameraLaw, DistortsAsTheFormulaAndUndistortsBack)
{
    const DistortCase& c = GetParam();
    const ZuFovCamera model = MakeFov(c.omega);
    const Vector2d distorted = model.DistortNormalized(c.point);
    EXPECT_NEAR(distorted.x(), c.expected.x(), 1e-15);
    EXPECT_NEAR(distorted.y(), c.expected.y(), 1e-15);
    // Checked three ways: against pinned numbers, against the independent formula above and by
    // undistorting back to the input.
    EXPECT_TRUE(distorted.isApprox(ClosedFormDistort(c.point, c.omega), 1e-14));
    EXPECT_LE((model.UndistortNormalized(distorted) - c.point).norm(), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Points, ZuFovCameraLaw,
                         testing::Values(DistortCase{0.1, {1.0, 0.0}, {0.9975124265150621, 0.0}},
                                         DistortCase{1.0, {1.0, 0.0}, {0.8296227542752249, 0.0}},
                                         DistortCase{0.1, {0.5, 0.0}, {0.5, 0.0}},
                                         DistortCase{1.3, {0.3, 0.4}, {0.3, 0.4}}));

TEST(ZuFovCamera, RoundTripOverTheImageWithinTolerance)
{
    // A 41 by 41 grid over the whole image in relative coordinates, for omegas up to 1.5, must
    // round-trip within 1e-12.
    for (double omega : {0.1, 0.5, 1.0, 1.5})
    {
        const ZuFovCamera model = MakeFov(omega);
        double worst = 0.0;
        for (int i = 0; i <= 40; ++i)
        {
            for (int j = 0; j <= 40; ++j)
            {
                const Vector2d p = model.RelativeToNormalized(Vector2d(j / 40.0, i / 40.0));
                worst = std::max(worst, (model.UndistortNormalized(model.DistortNormalized(p)) - p).norm());
            }
        }
        EXPECT_LE(worst, 1e-12) << "omega " << omega;
    }
}

TEST(ZuFovCamera, ZeroOmegaIsTheIdentity)
{
    const ZuFovCamera model = MakeFov(0.0);
    const Vector2d p(0.7, -0.4);
    EXPECT_EQ(model.DistortNormalized(p), p);
    EXPECT_EQ(model.UndistortNormalized(p), p);
    EXPECT_EQ(model.GetDistortJacobian(p), Eigen::Matrix2d::Identity());
    // With omega 0 the inverse terms are set to DBL_MAX rather than divided by zero, and both
    // directions become the identity.
    EXPECT_EQ(model.GetInverseTanTerm(), DBL_MAX);
    EXPECT_EQ(model.GetInverseOmega(), DBL_MAX);
    EXPECT_EQ(model.GetTanTerm(), 0.0);
}

TEST(ZuFovCamera, SmallRadiiAreLeftAlone)
{
    const ZuFovCamera model = MakeFov(1.0);
    const Vector2d tiny(0.9e-4, 0.0);
    EXPECT_EQ(model.DistortNormalized(tiny), tiny);
    EXPECT_EQ(model.UndistortNormalized(tiny), tiny);
    // At the centre the Jacobian is the identity, which avoids dividing by a zero radius.
    EXPECT_EQ(model.GetDistortJacobian(Vector2d::Zero()), Eigen::Matrix2d::Identity());
    EXPECT_EQ(model.GetDistortJacobian(tiny), Eigen::Matrix2d::Identity());
    // Exactly 1e-4 is scaled by the distortion but not by the undistortion.
    const Vector2d edge(1e-4, 0.0);
    EXPECT_NE(model.DistortNormalized(edge), edge);
    EXPECT_EQ(model.UndistortNormalized(edge), edge);
}

TEST(ZuFovCamera, UndistortionPassesThePoleWithoutError)
{
    const ZuFovCamera model = MakeFov(1.0);
    const Vector2d q(2.0, 0.0); // omega * rho = 2 > pi / 2
    // Undistortion takes tan(omega * rho), and tan(2) ≈ -2.185 is negative, so the point comes
    // back mirrored through the centre instead of raising an error.
    EXPECT_LT(model.UndistortNormalized(q).x(), 0.0);
}

TEST(ZuFovCamera, ClosedFormJacobianMatchesCentralDifferences)
{
    const ZuFovCamera model = MakeFov(0.8);
    for (const Vector2d& p : {Vector2d(0.3, 0.2), Vector2d(-0.7, 0.45), Vector2d(0.01, -0.9)})
    {
        const Eigen::Matrix2d closedForm = model.GetDistortJacobian(p);
        // Central differences with step 1e-6 are accurate to about h², well inside the 1e-7
        // tolerance; one point lies close to the y axis.
        const double h = 1e-6;
        Eigen::Matrix2d numeric;
        numeric.col(0) =
            (model.DistortNormalized(p + Vector2d(h, 0)) - model.DistortNormalized(p - Vector2d(h, 0))) /
            (2 * h);
        numeric.col(1) =
            (model.DistortNormalized(p + Vector2d(0, h)) - model.DistortNormalized(p - Vector2d(0, h))) /
            (2 * h);
        EXPECT_LT((closedForm - numeric).cwiseAbs().maxCoeff(), 1e-7) << p.transpose();
    }
    // The pixel Jacobian scales rows by the focal lengths in pixels.
    const Vector2d p(0.3, 0.2);
    const Eigen::Matrix2d pixel = model.GetDistortPixelJacobian(p);
    // Row 0 is scaled by 1920 and row 1 by 1080; the off-diagonal entries are compared so that
    // each scale is tested on a nonzero term.
    EXPECT_DOUBLE_EQ(pixel(0, 1), 1920.0 * model.GetDistortJacobian(p)(0, 1));
    EXPECT_DOUBLE_EQ(pixel(1, 0), 1080.0 * model.GetDistortJacobian(p)(1, 0));
}

TEST(ZuFovCamera, PixelConversionsRoundTrip)
{
    const ZuFovCamera model = MakeFov(0.6);
    const Vector2d n(0.2, -0.15);
    bool outside = true;
    Eigen::Matrix2d jacobian = Eigen::Matrix2d::Zero();
    const Vector2d pixel = model.NormalizedToDistortedPixelWithJacobian(n, outside, jacobian);
    EXPECT_FALSE(outside);
    EXPECT_EQ(jacobian, model.GetDistortPixelJacobian(n));
    EXPECT_LE((model.DistortedPixelToNormalized(pixel) - n).norm(), 1e-12);

    // Filling with 7.0 detects any write, showing that the Jacobian is left alone when the point
    // falls outside the image.
    Eigen::Matrix2d untouched = Eigen::Matrix2d::Constant(7.0);
    model.NormalizedToDistortedPixelWithJacobian(Vector2d(3.0, 0.0), outside, untouched);
    EXPECT_TRUE(outside);
    EXPECT_EQ(untouched, Eigen::Matrix2d::Constant(7.0));
}

TEST(ZuFovCamera, CloneCarriesTheCachedValues)
{
    ZuFovCamera model(0, 0, Eigen::Vector2i(1920, 1080));
    model.SetDistortParameters({1.1, 1.2, 0.45, 0.55, 0.9, 0.0});
    const std::shared_ptr<ZuCameraModel> clone = model.Clone();
    // The copy is reached through the base class, and equal distortion shows that the cached tan
    // term travels with the clone.
    const auto& fov = dynamic_cast<const ZuFovCamera&>(*clone);
    const Vector2d p(0.4, 0.3);
    EXPECT_EQ(fov.DistortNormalized(p), model.DistortNormalized(p));
    EXPECT_EQ(fov.GetOmega(), 0.9);
}

TEST(ZuFovCamera, ReciprocalFitIsLoggedAndIgnored)
{
    ZuFovCamera model(0, 0, Eigen::Vector2i(1920, 1080));
    const ZuLoggerCapture capture(5);
    model.ComputeReciprocal();
    EXPECT_EQ(
        capture.Text(),
        std::string("[DEBUG]ZuLog_Debug 26Trying to Compute reciprocal of a closed form model.... - File ") +
            kHeader + " : 761\n");
    EXPECT_TRUE(model.GetUndistortParameters().empty());
    EXPECT_EQ(model.GetDistortParameters().size(), 6u);
}

TEST(ZuFovCamera, SamplesDriveBothDirectionsWithoutReciprocalFit)
{
    ZuFovCamera model(0, 0, Eigen::Vector2i(1920, 1080));
    // The empty capture shows that AddSample logs nothing, because no reciprocal fit is attempted.
    const ZuLoggerCapture capture(6);
    EXPECT_TRUE(model.AddSample({0.9, 1.6, 0.5, 0.5, 0.7, 0.0}, 0.2, 0.2, 0.0));
    EXPECT_EQ(capture.Text(), ""); // no fit, so no report
    EXPECT_NEAR(model.GetOmega(), 0.7, 1e-15);
    const Vector2d p(0.4, 0.3);
    EXPECT_LE((model.UndistortNormalized(model.DistortNormalized(p)) - p).norm(), 1e-12);
    EXPECT_TRUE(model.RemoveSample(0.2, 0.2));
    // Removing the sample brings omega back to the default of 0.1.
    EXPECT_EQ(model.GetOmega(), 0.1);
}

} // namespace
