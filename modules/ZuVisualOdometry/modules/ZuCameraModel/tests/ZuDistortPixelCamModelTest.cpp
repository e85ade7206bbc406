/*
 * Tests the behaviour that every pixel-table distortion model shares. The parameter layout is four
 * leading values (focal x and y, centre x and y) followed by the model's coefficients; the tests
 * cover construction defaults, parameter names, the pinhole conversions given by the identity
 * polynomial, and cloning. Further tests fix the coordinate conventions on the 1920 by 1080 test
 * model, where relative 0 and 1 are the outer pixel edges. They also contrast the clamping
 * coefficient setters with the unclamped parameter setter and check the rejection of short lists
 * and the coefficient and parameter jacobians. The last tests cover the lens-key samples that
 * drive the parameters and the refusal to fit a reciprocal for a closed-form model.
 */
#include "ZuLoggerCapture.h"
#include "ZuPixelTestModels.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;
using Eigen::Vector2i;

// ---------------------------------------------------------------------------
// What every pixel-table model shares

template <typename Model>
struct ModelTraits;
// Expected distortion type and parameter count for each model; every count is four more than the
// coefficient count, as the typed test checks.
template <>
struct ModelTraits<ZuDistortPixelAnamorphicDegree4>
{
    static constexpr int kType = 8;
    static constexpr int kParameters = 17;
};
template <>
struct ModelTraits<ZuDistortPixelAnamorphicDegree6>
{
    static constexpr int kType = 9;
    static constexpr int kParameters = 24;
};
template <>
struct ModelTraits<ZuDistortPixelAnamorphicDegree2>
{
    static constexpr int kType = 10;
    static constexpr int kParameters = 12;
};
template <>
struct ModelTraits<ZuDistortPixelSphericalDegree6>
{
    static constexpr int kType = 11;
    static constexpr int kParameters = 13;
};
template <>
struct ModelTraits<ZuDistortPixelSphericalDegree2>
{
    static constexpr int kType = 12;
    static constexpr int kParameters = 7;
};

template <typename Model>
class ZuPixelModelTypedTest : public ::testing::Test
{
};
using PixelModels = ::testing::Types<ZuDistortPixelAnamorphicDegree4, ZuDistortPixelAnamorphicDegree6,
                                     ZuDistortPixelAnamorphicDegree2, ZuDistortPixelSphericalDegree6,
                                     ZuDistortPixelSphericalDegree2>;
// Runs each typed test once for each model in the list.
TYPED_TEST_SUITE(ZuPixelModelTypedTest, PixelModels);

TYPED_TEST(ZuPixelModelTypedTest, FreshModelHasDefaultsAndNoRefresh)
{
    const TypeParam model(3, 4, Vector2i(1920, 1080));
    EXPECT_EQ(model.GetDistortionType(), ModelTraits<TypeParam>::kType);
    EXPECT_EQ(model.GetParameterCount(), ModelTraits<TypeParam>::kParameters);
    // The four leading parameters are the focal and centre pairs; the rest are coefficients.
    EXPECT_EQ(model.GetCoefficientCount() + 4, model.GetParameterCount());
    EXPECT_EQ(model.GetFocal(), Vector2d(1.0, 1.0));
    EXPECT_EQ(model.GetCentre(), Vector2d(0.5, 0.5));
    EXPECT_TRUE(model.IsEmpty());
    EXPECT_FALSE(model.IsClosedForm());
    // Nothing is refreshed until the model is configured.
    EXPECT_EQ(model.GetFocalPx(), Vector2d::Zero());
    EXPECT_EQ(model.GetNormalisationRadius(), 0.0);
    // The undistortion parameters already have their full length, although nothing has been
    // refreshed.
    EXPECT_EQ(model.GetUndistortParameters().size(), static_cast<std::size_t>(model.GetParameterCount()));
    EXPECT_EQ(model.GetUndistortCoefficients(), model.GetDefaultCoefficients());
    EXPECT_EQ(model.GetDistortCoefficients(), model.GetDefaultCoefficients());
}

TYPED_TEST(ZuPixelModelTypedTest, ParameterNamesComeFromTheCatalogue)
{
    const TypeParam model(0, 0, Vector2i(1920, 1080));
    const int count = model.GetParameterCount();
    // The first four names and the last one are shared by all five models. Indices below 0 or at
    // the count return a fixed text instead of failing.
    EXPECT_EQ(model.GetParameterName(0), "H Focal");
    EXPECT_EQ(model.GetParameterName(3), "V Image Center");
    EXPECT_EQ(model.GetParameterName(count - 1), "Nodal Point");
    EXPECT_EQ(model.GetParameterDescription(count - 1), "Nodal point of the lens");
    EXPECT_EQ(model.GetParameterName(-1), "Out of bounds");
    EXPECT_EQ(model.GetParameterName(count), "Out of bounds");
    EXPECT_EQ(model.GetParameterDescription(count), "Out of bounds");
}

// With the identity polynomial every conversion is the pinhole one, and a
// round trip through the laws returns the position at the corners and centre.
TYPED_TEST(ZuPixelModelTypedTest, DefaultsGiveThePinholeConversions)
{
    const TypeParam model = MakePixelModel<TypeParam>();
    // The four outer pixel edges of the image and its centre pixel.
    for (const Vector2d& pixel : {Vector2d(-0.5, -0.5), Vector2d(1919.5, -0.5), Vector2d(-0.5, 1079.5),
                                  Vector2d(1919.5, 1079.5), Vector2d(959.5, 539.5)})
    {
        // The pinhole map: the offset from the centre pixel, scaled by the inverse focal in
        // pixels.
        const Vector2d expected = (pixel - model.GetCentrePx()).cwiseProduct(model.GetInverseFocalPx());
        const Vector2d normalized = model.DistortedPixelToNormalized(pixel);
        EXPECT_NEAR(normalized.x(), expected.x(), 1e-12);
        EXPECT_NEAR(normalized.y(), expected.y(), 1e-12);
        bool outside = true;
        // Back to the original pixel within 1e-9, so the identity law adds no error in either
        // direction.
        const Vector2d back = model.NormalizedToDistortedPixel(normalized, outside);
        EXPECT_NEAR(back.x(), pixel.x(), 1e-9);
        EXPECT_NEAR(back.y(), pixel.y(), 1e-9);
    }
}

TYPED_TEST(ZuPixelModelTypedTest, CloneKeepsCoefficientsAndPreparedLaws)
{
    TypeParam model = MakePixelModel<TypeParam>();
    Eigen::VectorXd coefficients = model.GetDefaultCoefficients();
    // Moves every coefficient except the last off its default, so the clone must carry real
    // values.
    coefficients.head(coefficients.size() - 1).array() += 0.01;
    model.SetDistortCoefficients(coefficients);
    const std::shared_ptr<ZuCameraModel> clone = model.Clone();
    // dynamic_cast on a reference throws std::bad_cast if Clone returned another type, which fails
    // the test.
    const auto& copy = dynamic_cast<const TypeParam&>(*clone);
    const Vector2d point(0.3, -0.4);
    // Exact equality: the clone evaluates the law bit for bit like the original.
    EXPECT_EQ(copy.ApplyDistortPolynomial(point), model.ApplyDistortPolynomial(point));
    EXPECT_EQ(copy.GetDistortCoefficients(), model.GetDistortCoefficients());
    EXPECT_EQ(copy.GetNormalisationRadius(), model.GetNormalisationRadius());
    EXPECT_EQ(copy.GetParameterName(4), model.GetParameterName(4));
}

// ---------------------------------------------------------------------------
// Radius-normalized coordinates and the pixel-centre convention

TEST(ZuDistortPixelCamModel, ReferenceSizeSetsHalfTheDiagonal)
{
    ZuDistortPixelSphericalDegree2 model(0, 0, Vector2i(1920, 1080));
    model.SetReferenceSensorSize(Vector2d(0.036, 0.024));
    // Half the diagonal of 0.036 by 0.024: sqrt(0.001296 + 0.000576) / 2 = sqrt(0.001872) / 2 ≈
    // 0.0216333.
    EXPECT_DOUBLE_EQ(model.GetNormalisationRadius(), 0.021633307652783935);
    // A zero size keeps the radius, though the size itself is stored.
    model.SetReferenceSensorSize(Vector2d(0.0, 0.024));
    EXPECT_DOUBLE_EQ(model.GetNormalisationRadius(), 0.021633307652783935);
    EXPECT_EQ(model.GetReferenceSensorSize(), Vector2d(0.0, 0.024));
    // The update reports false for a stored size with a zero component, and the previous radius
    // stays.
    EXPECT_FALSE(model.UpdateNormalisationRadius());

    ZuDistortPixelSphericalDegree2 unsized(0, 0, Vector2i(0, 0));
    unsized.SetReferenceSensorSize(Vector2d(0.036, 0.024));
    // With a zero resolution the radius stays 0, even for a valid reference size.
    EXPECT_EQ(unsized.GetNormalisationRadius(), 0.0);
}

TEST(ZuDistortPixelCamModel, PixelCentreConvention)
{
    const auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    struct Case
    {
        Vector2d pixel;
        Vector2d relative;
    };
    for (const Case& c :
         {Case{Vector2d(-0.5, -0.5), Vector2d(0.0, 0.0)}, Case{Vector2d(1919.5, 1079.5), Vector2d(1.0, 1.0)},
          Case{Vector2d(959.5, 539.5), Vector2d(0.5, 0.5)}})
    {
        // Relative = (pixel + 0.5) / resolution, for example (1919.5 + 0.5) / 1920 = 1, exactly in
        // both directions.
        EXPECT_EQ(model.PixelToRelative(c.pixel), c.relative);
        EXPECT_EQ(model.RelativeToPixel(c.relative), c.pixel);
    }
}

// The image corner of a sensor whose reference size is itself lies at
// radius 1, so K1 = 0.1 moves it outwards by 10 % of the half-image.
TEST(ZuDistortPixelCamModel, CornersMoveByTheLawInPixelCentreUnits)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.SetDistortCoefficients(WithCoefficients(model, {{0, 0.1}}));
    const Vector2d farCorner = model.DistortPixel(Vector2d(1919.5, 1079.5));
    // The far corner is 960 pixels from the centre horizontally. The factor 1.1 puts it 1056 away,
    // at 960 + 1056 - 0.5 = 1.05 * 1920 - 0.5; the near corner lands at 960 - 1056 - 0.5.
    EXPECT_NEAR(farCorner.x(), 1.05 * 1920 - 0.5, 1e-9);
    EXPECT_NEAR(farCorner.y(), 1.05 * 1080 - 0.5, 1e-9);
    const Vector2d nearCorner = model.DistortPixel(Vector2d(-0.5, -0.5));
    EXPECT_NEAR(nearCorner.x(), -0.05 * 1920 - 0.5, 1e-9);
    EXPECT_NEAR(nearCorner.y(), -0.05 * 1080 - 0.5, 1e-9);
    // The centre is at radius 0, where the law leaves it unchanged.
    const Vector2d centre = model.DistortPixel(Vector2d(959.5, 539.5));
    EXPECT_NEAR(centre.x(), 959.5, 1e-12);
    EXPECT_NEAR(centre.y(), 539.5, 1e-12);
    // In relative units the far corner moves from 1 to 0.5 + 1.1 * 0.5 = 1.05.
    const Vector2d relative = model.DistortRelative(Vector2d(1.0, 1.0));
    EXPECT_NEAR(relative.x(), 1.05, 1e-12);
    EXPECT_NEAR(relative.y(), 1.05, 1e-12);
}

// Conversions go by the stored sensor size; millimetres by the effective one.
TEST(ZuDistortPixelCamModel, SqueezeChangesMillimetresOnly)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    const Vector2d before = model.RelativeToSensorNormalized(Vector2d(0.9, 0.2));
    model.SetSqueezeType(3);
    model.SetSqueezeApplied(true);
    // The normalized conversion gives the same result as before the squeeze was applied.
    EXPECT_EQ(model.RelativeToSensorNormalized(Vector2d(0.9, 0.2)), before);
    EXPECT_NEAR(model.GetFocalLengthMm().x(), 36.0, 1e-12);
    EXPECT_NEAR(model.GetFocalLengthMm().y(), 48.0, 1e-12);
    EXPECT_NEAR(model.MmToRelative(Vector2d(18.0, 24.0)).y(), 0.5, 1e-12);
}

TEST(ZuDistortPixelCamModel, RoundTripsAtCornersAndCentreWithAFittedReciprocal)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree6>();
    // Sets the parameters and fits the undistortion coefficients to them in one call.
    model.SetDistortParametersAndReciprocal(
        ParameterVector(Vector2d(0.9, 1.6), Vector2d(0.51, 0.49),
                        WithCoefficients(model, {{0, 0.01}, {1, -0.02}, {2, -0.04}, {3, 0.002}, {5, 0.01}})));
    for (const Vector2d& relative :
         {Vector2d(0.0, 0.0), Vector2d(1.0, 0.0), Vector2d(0.0, 1.0), Vector2d(1.0, 1.0), Vector2d(0.5, 0.5)})
    {
        const Vector2d normalized = model.RelativeToUndistortedNormalized(relative);
        bool outside = false;
        const Vector2d back = model.UndistortedNormalizedToRelative(normalized, outside);
        // Within half a pixel at the corners: the reciprocal is a fit.
        EXPECT_NEAR(back.x() * 1920, relative.x() * 1920, 0.5) << relative.transpose();
        EXPECT_NEAR(back.y() * 1080, relative.y() * 1080, 0.5) << relative.transpose();
    }
    // Starts true, so the check below shows that the call clears the flag.
    bool outside = true;
    const Vector2d centre =
        model.UndistortedNormalizedToRelative(model.RelativeToUndistortedNormalized({0.5, 0.5}), outside);
    EXPECT_NEAR(centre.x(), 0.5, 1e-4);
    EXPECT_NEAR(centre.y(), 0.5, 1e-4);
    EXPECT_FALSE(outside);
}

TEST(ZuDistortPixelCamModel, OutsideFlagsFollowTheDistortedPixel)
{
    const auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    bool outside = false;
    // Normalized 0 maps to the image centre, which is inside.
    model.NormalizedToDistortedPixel(Vector2d(0.0, 0.0), outside);
    EXPECT_FALSE(outside);
    // With focal 1 and centre 0.5, normalized 0.6 lands at relative 0.5 + 0.6 = 1.1, past the
    // right edge. Each call overwrites the flag.
    model.NormalizedToDistortedPixel(Vector2d(0.6, 0.0), outside);
    EXPECT_TRUE(outside);
    // -0.6 lands at relative -0.1, past the left edge.
    model.NormalizedToRelative(Vector2d(-0.6, 0.0), outside);
    EXPECT_TRUE(outside);
}

TEST(ZuDistortPixelCamModel, PointJacobianMatchesThePinholeScale)
{
    const auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    ZuCameraModel::Matrix2d jacobian;
    bool outside = true;
    // For the identity law the pixel jacobian is diagonal, with resolution times focal on the
    // diagonal: 1920 and 1080.
    model.NormalizedToDistortedPixelWithJacobian(Vector2d(0.1, -0.2), outside, jacobian);
    EXPECT_FALSE(outside);
    EXPECT_NEAR(jacobian(0, 0), 1920.0, 1e-6);
    EXPECT_NEAR(jacobian(1, 1), 1080.0, 1e-6);
    EXPECT_NEAR(jacobian(0, 1), 0.0, 1e-6);
    const Vector2d normalized =
        model.DistortedPixelToNormalizedWithJacobian(Vector2d(100.0, 200.0), jacobian);
    EXPECT_NEAR(jacobian(0, 0), 1920.0, 1e-6);
    EXPECT_NEAR(normalized.x(), (100.0 - 960.0) / 1920.0, 1e-12);
}

// ---------------------------------------------------------------------------
// Coefficients, parameters and their guards

TEST(ZuDistortPixelCamModel, SettersClampButParametersDoNot)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.SetUndistortCoefficients(WithCoefficients(model, {{2, 0.8}}));
    EXPECT_EQ(model.GetUndistortCoefficients()[2], 0.5);
    model.SetDistortCoefficients(WithCoefficients(model, {{2, -0.8}}));
    EXPECT_EQ(model.GetDistortCoefficients()[2], -0.5);
    // In the parameter list, coefficient 2 sits at index 6 after the four leading values, and it
    // is stored unclamped.
    model.SetDistortParameters({1.0, 1.0, 0.5, 0.5, 0.0, 0.0, 0.8});
    EXPECT_EQ(model.GetDistortCoefficients()[2], 0.8);
    EXPECT_EQ(model.GetDistortParameters().back(), 0.8);
}

TEST(ZuDistortPixelCamModel, ShortListsChangeNothing)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.SetDistortParameters({0.9, 1.6, 0.4, 0.6, 0.1, 0.01, 0.0});
    const std::vector<double> before = model.GetDistortParameters();
    // Each call below gets fewer values than the model needs and is ignored: six parameters
    // instead of seven, and two coefficients instead of three.
    model.SetDistortParameters({2.0, 2.0, 0.1, 0.1, 0.2, 0.3});
    model.SetDistortCoefficients(Eigen::VectorXd::Constant(2, 0.3));
    model.SetUndistortCoefficients(Eigen::VectorXd::Constant(2, 0.3));
    model.SetDistortParametersAndReciprocal({2.0, 2.0});
    EXPECT_FALSE(model.AddSample({2.0, 2.0, 0.1, 0.1, 0.2, 0.3}, 0.5, 0.5, 0.0));
    EXPECT_EQ(model.GetDistortParameters(), before);
    // The reciprocal was not refitted, and no sample was stored.
    EXPECT_EQ(model.GetUndistortCoefficients(), model.GetDefaultCoefficients());
    EXPECT_EQ(model.GetSampleCount(), 0u);
    // A longer list keeps its first C values.
    model.SetDistortCoefficients(Eigen::VectorXd::LinSpaced(5, 0.1, 0.5));
    EXPECT_EQ(model.GetDistortCoefficients().size(), 3);
    EXPECT_EQ(model.GetDistortParameters().size(), 7u);
}

TEST(ZuDistortPixelCamModel, CopyParametersCopiesWhatFits)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.SetDistortParameters({0.9, 1.6, 0.4, 0.6, 0.1, 0.01, 0.2});
    std::array<double, 12> out{};
    // -7 marks untouched slots, so any write beyond the returned count would show.
    out.fill(-7.0);
    // A count of zero or below copies nothing and returns 0.
    EXPECT_EQ(model.CopyParameters(out.data(), 0), 0);
    EXPECT_EQ(model.CopyParameters(out.data(), -1), 0);
    EXPECT_EQ(out[0], -7.0);
    EXPECT_EQ(model.CopyParameters(out.data(), 3), 3);
    EXPECT_EQ(out[2], 0.4);
    EXPECT_EQ(out[3], -7.0);
    // A larger buffer receives all seven parameters, and the call returns 7 with index 7 left
    // untouched.
    EXPECT_EQ(model.CopyParameters(out.data(), 12), 7);
    EXPECT_EQ(out[6], 0.2);
    EXPECT_EQ(out[7], -7.0);
}

// K1 and K2 enter as r^2 s and r^4 s; the nodal point not at all.
TEST(ZuDistortPixelCamModel, CoefficientJacobiansMatchTheLawAndRestoreTheModel)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    // A nodal point of 0.8 goes in through the parameters, so it is not clamped.
    model.SetDistortParameters({1.0, 1.0, 0.5, 0.5, 0.05, -0.01, 0.8});
    model.SetUndistortCoefficients(WithCoefficients(model, {{0, -0.05}}));
    const Vector2d s(0.3, -0.7);
    // r2 = 0.09 + 0.49 = 0.58, so the K1 column is (0.174, -0.406) and the K2 column is 0.3364
    // times s.
    const double r2 = s.squaredNorm();
    // The law is linear in its coefficients, so both jacobians agree whatever values the two lists
    // hold.
    for (const Eigen::MatrixXd& jacobian :
         {model.ComputeDistortCoefficientJacobian(s), model.ComputeUndistortCoefficientJacobian(s)})
    {
        ASSERT_EQ(jacobian.rows(), 2);
        ASSERT_EQ(jacobian.cols(), 3);
        EXPECT_NEAR(jacobian(0, 0), r2 * s.x(), 1e-9);
        EXPECT_NEAR(jacobian(1, 0), r2 * s.y(), 1e-9);
        EXPECT_NEAR(jacobian(1, 1), r2 * r2 * s.y(), 1e-9);
        EXPECT_EQ(jacobian(0, 2), 0.0);
    }
    // The unclamped nodal point set through the parameters survives.
    EXPECT_EQ(model.GetDistortCoefficients()[2], 0.8);
    EXPECT_EQ(model.GetUndistortCoefficients()[0], -0.05);
    const Vector2d expected = ApplySphericalDegree2(Vector2d(0.05, -0.01), s);
    // The distortion law still evaluates with the stored K1 and K2 after the jacobian calls.
    EXPECT_EQ(model.ApplyDistortPolynomial(s), expected);
}

TEST(ZuDistortPixelCamModel, ParameterJacobianColumnsAndMasks)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    const std::vector<double> before = model.GetDistortParameters();
    const Vector2d n(0.1, -0.2);
    const Eigen::MatrixXd full = model.ComputeParameterJacobian(n, {}, false);
    ASSERT_EQ(full.cols(), 7);
    // Identity law: pixel = resolution * (focal * n + centre) - the pixel-centre shift.
    EXPECT_NEAR(full(0, 0), 1920.0 * n.x(), 1e-6);
    EXPECT_NEAR(full(1, 1), 1080.0 * n.y(), 1e-6);
    // The centre columns equal the resolution: a centre shift of 1 moves the pixel by the full
    // width or height.
    EXPECT_NEAR(full(0, 2), 1920.0, 1e-6);
    EXPECT_NEAR(full(1, 3), 1080.0, 1e-6);

    // Mask entry 2 is false, so column 2 is zeroed. Keeping the aspect folds the vertical focal
    // into column 0 and zeroes column 1.
    const Eigen::MatrixXd masked = model.ComputeParameterJacobian(n, {true, true, false}, true);
    EXPECT_EQ(masked.col(1), Eigen::Vector2d::Zero());
    EXPECT_EQ(masked.col(2), Eigen::Vector2d::Zero());
    // Keeping the aspect moves the vertical focal with the horizontal one.
    EXPECT_NEAR(masked(1, 0), 1080.0 * n.y() * 1.5, 1e-6);

    // A point far outside the image gives an all-zero jacobian.
    const Eigen::MatrixXd outside = model.ComputeParameterJacobian(Vector2d(5.0, 5.0), {}, false);
    EXPECT_TRUE(outside.isZero());
    // None of the three calls changed the parameters.
    EXPECT_EQ(model.GetDistortParameters(), before);
}

// ---------------------------------------------------------------------------
// Samples and the lens key

TEST(ZuDistortPixelCamModel, OneSampleDrivesTheModelAtEveryKey)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.SetAxisFixed(ZuLensAxisZoom, 0);
    model.SetAxisFixed(ZuLensAxisFocus, 0);
    // The nodal point is outside the clamp range: samples are never clamped.
    const std::vector<double> sample{0.9, 1.6, 0.48, 0.52, 0.05, -0.01, 0.8};
    // A new key makes AddSample return true, and the extra value 4 is kept as the last sample's
    // extra.
    EXPECT_TRUE(model.AddSample(sample, 0.3, 0.7, 4.0));
    EXPECT_FALSE(model.IsEmpty());
    EXPECT_EQ(model.GetLastSampleExtra(), 4.0);
    const Eigen::VectorXd reciprocal = model.GetUndistortCoefficients();
    EXPECT_LT(reciprocal[0], -0.03); // the inverse of an outward law pulls in
    for (const Vector2d& key : {Vector2d(0.0, 0.0), Vector2d(1.0, 1.0), Vector2d(0.3, 0.7)})
    {
        model.SetLensKey(key.x(), key.y(), 0.0, false, 0.00001);
        const std::vector<double> parameters = model.GetDistortParameters();
        ASSERT_EQ(parameters.size(), sample.size());
        for (std::size_t k = 0; k < sample.size(); ++k)
        {
            EXPECT_NEAR(parameters[k], sample[k], 1e-12) << k;
        }
        EXPECT_TRUE(model.GetUndistortCoefficients().isApprox(reciprocal, 1e-12));
    }
    // The refresh after the key change gives a focal of 0.9 times 1920 pixels.
    EXPECT_NEAR(model.GetFocalPx().x(), 0.9 * 1920, 1e-9);
    // One sample for parameter 6, the last one; index 7 is past the seven parameters and yields
    // none.
    EXPECT_EQ(model.GetParameterSamples(6).size(), 1u);
    EXPECT_TRUE(model.GetParameterSamples(7).empty());
}

TEST(ZuDistortPixelCamModel, SamplesAreKeyedByTheClampedKey)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    // Key 0.995, 0.004 is stored as 1.0, 0.0. The third sample at 1.0, 0.0 therefore replaces it:
    // AddSample returns false, the count stays 2, and the third sample's extra and K1 win.
    EXPECT_TRUE(model.AddSample({1.0, 1.0, 0.5, 0.5, 0.01, 0.0, 0.0}, 0.995, 0.004, 1.0));
    EXPECT_TRUE(model.AddSample({1.0, 1.0, 0.5, 0.5, 0.02, 0.0, 0.0}, 0.5, 0.5, 2.0));
    EXPECT_FALSE(model.AddSample({1.0, 1.0, 0.5, 0.5, 0.03, 0.0, 0.0}, 1.0, 0.0, 3.0));
    EXPECT_EQ(model.GetSampleCount(), 2u);
    // Indices do not follow insertion order: the first sample added is at index 1. Lookup needs
    // the stored key, so 0.995, 0.004 is not found.
    EXPECT_EQ(model.FindSample(1.0, 0.0), 1);
    EXPECT_EQ(model.FindSample(0.5, 0.5), 0);
    EXPECT_EQ(model.FindSample(0.995, 0.004), -1);
    double keyX = 0;
    double keyY = 0;
    double extra = 0;
    std::vector<double> parameters;
    ASSERT_TRUE(model.GetSample(1, keyX, keyY, extra, parameters));
    EXPECT_EQ(keyX, 1.0);
    EXPECT_EQ(keyY, 0.0);
    EXPECT_EQ(extra, 3.0);
    EXPECT_EQ(parameters[4], 0.03);
    // Index 2 is past the two samples.
    EXPECT_FALSE(model.GetSample(2, keyX, keyY, extra, parameters));
}

TEST(ZuDistortPixelCamModel, RemovingTheLastSampleRestoresTheDefaults)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.AddSample({0.9, 1.6, 0.48, 0.52, 0.05, -0.01, 0.0}, 0.5, 0.5, 0.0);
    // A key with no sample removes nothing.
    EXPECT_FALSE(model.RemoveSample(0.5, 0.6));
    EXPECT_TRUE(model.RemoveSample(0.5, 0.5));
    EXPECT_TRUE(model.IsEmpty());
    EXPECT_EQ(model.GetFocal(), Vector2d(1.0, 1.0));
    EXPECT_EQ(model.GetCentre(), Vector2d(0.5, 0.5));
    EXPECT_EQ(model.GetDistortCoefficients(), model.GetDefaultCoefficients());
    EXPECT_EQ(model.GetUndistortCoefficients(), model.GetDefaultCoefficients());
    // Removing the only sample also refreshes the model, so the focal in pixels is 1920 again, not
    // the 0 of a fresh model.
    EXPECT_NEAR(model.GetFocalPx().x(), 1920.0, 1e-12);
    // With no sample left, nothing can be evaluated at a key.
    EXPECT_FALSE(model.EvaluateAtLensKey(0.0, 0.0));
}

TEST(ZuDistortPixelCamModel, ClearSamplesAndRestoreDefaults)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree2>();
    model.AddSample({0.9, 1.6, 0.48, 0.52, 0.05, -0.01, 0.0}, 0.5, 0.5, 9.0);
    const auto record = model.GetCurrentSampleRecord();
    EXPECT_NEAR(record.coefficients[0], 0.05, 1e-12);
    // The current record carries -1 as its extra, not the 9 given with the sample.
    EXPECT_EQ(record.extra, -1.0);
    model.ClearSamples();
    EXPECT_FALSE(model.HasSamples());
    // DBL_MAX is the value reported when there is no last sample.
    EXPECT_EQ(model.GetLastSampleExtra(), DBL_MAX);
    EXPECT_EQ(model.GetDistortParameters(), (std::vector<double>{1.0, 1.0, 0.5, 0.5, 0.0, 0.0, 0.0}));
}

// ---------------------------------------------------------------------------
// The reciprocal of a closed-form model

class ZuClosedFormPixelModel : public ZuDistortPixelSphericalDegree2
{
public:
    using ZuDistortPixelSphericalDegree2::ZuDistortPixelSphericalDegree2;
    // Only the closed-form report changes, so the test isolates the refusal.
    bool IsClosedForm() const override { return true; }
};

TEST(ZuDistortPixelCamModel, ClosedFormModelRefusesTheReciprocalFit)
{
    auto model = MakePixelModel<ZuClosedFormPixelModel>();
    model.SetDistortCoefficients(WithCoefficients(model, {{0, 0.1}}));
    // The capture at level 2 receives the refusal as one error line.
    const ZuLoggerCapture capture(2);
    model.ComputeReciprocal();
    EXPECT_EQ(capture.Text(),
              "[ERROR]ZuLog_Error 44Trying to Compute reciprocal of a closed form model.... - File "
              "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuDistortPixelCamModel.cpp : 219\n");
    // The refusal leaves the undistortion coefficients at their defaults.
    EXPECT_EQ(model.GetUndistortCoefficients(), model.GetDefaultCoefficients());
}

} // namespace
