/*
 * Exercises the lens-keyed calibration behaviour through ZuTestRadialModel and
 * ZuTestIdentityModel. It covers adding, replacing, ordering and removing samples keyed by two
 * lens values, and falling back to default parameters once none are left. It also covers the
 * reciprocal undistortion parameters fitted when a sample is added, copying and naming of
 * parameters, the pixel Jacobian with its column mask and aspect tie, and conversions between
 * relative, normalized and distorted coordinates.
 */
#include "ZuLoggerCapture.h"
#include "ZuTestCameraModels.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;

// Radial parameters as the tests below read them: focal x and y at 0 and 1, centre at 2 and 3, a
// first radial term at 4 (k1 = -0.04, barrel), and the nodal point at 6.
const std::vector<double> kSample{1.2, 2.1, 0.48, 0.53, -0.04, 0.01, 0.0};

// Keys are used only when the zoom and focus axes are marked 0 (not fixed).
ZuTestRadialModel MakeKeyedModel()
{
    ZuTestRadialModel model;
    model.SetAxisFixed(ZuLensAxisZoom, 0);
    model.SetAxisFixed(ZuLensAxisFocus, 0);
    return model;
}

void ExpectParametersNear(const std::vector<double>& actual, const std::vector<double>& expected,
                          double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k)
    {
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "parameter " << k;
    }
}

TEST(ZuCalibCameraModelSamples, OneSampleIsReturnedAtEveryKey)
{
    // With a single sample there is nothing to blend, so every key yields that sample's parameters
    // and the reciprocal fitted when it was added. This holds for the corners (0, 0) and (1, 1)
    // and for keys far from (0.3, 0.7).
    ZuTestRadialModel model = MakeKeyedModel();
    EXPECT_TRUE(model.IsEmpty());
    EXPECT_TRUE(model.AddSample(kSample, 0.3, 0.7, 0.0));
    EXPECT_FALSE(model.IsEmpty());
    const std::vector<double> reciprocal = model.GetUndistortParameters();
    for (const Vector2d& key :
         {Vector2d(0.3, 0.7), Vector2d(0.0, 0.0), Vector2d(1.0, 1.0), Vector2d(0.8, 0.1)})
    {
        model.SetLensKey(key.x(), key.y(), 0.0, false, 0.00001);
        ExpectParametersNear(model.GetDistortParameters(), kSample, 1e-12);
        ExpectParametersNear(model.GetUndistortParameters(), reciprocal, 1e-12);
    }
}

TEST(ZuCalibCameraModelSamples, KeysAreClampedAndSameKeyReplaces)
{
    ZuTestIdentityModel model;
    EXPECT_TRUE(model.AddSample({1.0, 1.5, 0.5, 0.5, 0.0}, 0.995, 0.004, 7.0));
    double keyX = -1, keyY = -1, extra = -1;
    std::vector<double> parameters;
    // The key is stored as (1.0, 0.0), not as the given (0.995, 0.004). FindSample matches only
    // the stored key, so a lookup with the original values returns -1.
    ASSERT_TRUE(model.GetSample(0, keyX, keyY, extra, parameters));
    EXPECT_EQ(keyX, 1.0);
    EXPECT_EQ(keyY, 0.0);
    EXPECT_EQ(extra, 7.0);
    EXPECT_EQ(model.FindSample(1.0, 0.0), 0);
    EXPECT_EQ(model.FindSample(0.995, 0.004), -1);

    // A second add at an existing key returns false and overwrites that sample's parameters and
    // extra value. The count stays 1, and index 1 does not exist.
    EXPECT_FALSE(model.AddSample({1.1, 1.5, 0.5, 0.5, 0.0}, 1.0, 0.0, 8.0));
    EXPECT_EQ(model.GetSampleCount(), 1u);
    ASSERT_TRUE(model.GetSample(0, keyX, keyY, extra, parameters));
    EXPECT_EQ(parameters[0], 1.1);
    EXPECT_EQ(model.GetLastSampleExtra(), 8.0);
    EXPECT_FALSE(model.GetSample(1, keyX, keyY, extra, parameters));
}

TEST(ZuCalibCameraModelSamples, SamplesAreOrderedByKeyXThenKeyY)
{
    ZuTestIdentityModel model;
    model.AddSample({1.0, 1.5, 0.5, 0.5, 0.0}, 0.6, 0.2, 0.0);
    model.AddSample({1.1, 1.5, 0.5, 0.5, 0.0}, 0.3, 0.9, 0.0);
    model.AddSample({1.2, 1.5, 0.5, 0.5, 0.0}, 0.3, 0.4, 0.0);
    // The samples were inserted as (0.6, 0.2), (0.3, 0.9), (0.3, 0.4), but indexes follow key
    // order: x first, then y.
    EXPECT_EQ(model.FindSample(0.3, 0.4), 0);
    EXPECT_EQ(model.FindSample(0.3, 0.9), 1);
    EXPECT_EQ(model.FindSample(0.6, 0.2), 2);
}

TEST(ZuCalibCameraModelSamples, RemovingTheLastSampleRestoresTheDefaults)
{
    ZuTestRadialModel model = MakeKeyedModel();
    model.AddSample(kSample, 0.3, 0.7, 0.0);
    // Removing a key that is not held returns false and leaves the sample in place.
    EXPECT_FALSE(model.RemoveSample(0.3, 0.5));
    EXPECT_TRUE(model.RemoveSample(0.3, 0.7));
    EXPECT_EQ(model.GetSampleCount(), 0u);
    const std::array<double, 7>& defaults = model.GetDefaultParameters();
    EXPECT_EQ(model.GetDistortParameters(), std::vector<double>(defaults.begin(), defaults.end()));
    EXPECT_EQ(model.GetUndistortParameters(), std::vector<double>(defaults.begin(), defaults.end()));
    // The pixel focal is recomputed from the defaults, 1920 * defaults[0]. Evaluating at a key
    // with no samples returns false.
    EXPECT_DOUBLE_EQ(model.GetFocalPx().x(), 1920.0 * defaults[0]);
    EXPECT_FALSE(model.EvaluateAtLensKey(0.3, 0.7));
}

TEST(ZuCalibCameraModelSamples, ClearSamplesRestoresDefaultsAndLastExtra)
{
    ZuTestRadialModel model;
    model.AddSample(kSample, 0.3, 0.7, 2.0);
    model.ClearSamples();
    EXPECT_TRUE(model.IsEmpty());
    EXPECT_EQ(model.GetDistortParameters()[0], model.GetDefaultParameters()[0]);
    // After clearing, the last extra value reads DBL_MAX, not the 2.0 given with the sample.
    EXPECT_EQ(model.GetLastSampleExtra(), DBL_MAX);
}

TEST(ZuCalibCameraModelSamples, ShortVectorsChangeNothing)
{
    ZuTestRadialModel model;
    const std::vector<double> before = model.GetDistortParameters();
    const std::vector<double> reciprocal = model.GetUndistortParameters();
    // Too few values are ignored without effect. Four are refused for a 7-parameter model, and
    // neither the distortion nor the undistortion values change after the short setters.
    EXPECT_FALSE(model.AddSample({1.0, 1.0, 0.5, 0.5}, 0.5, 0.5, 0.0));
    EXPECT_EQ(model.GetSampleCount(), 0u);
    model.SetDistortParameters({2.0, 2.0});
    model.SetUndistortCoefficients({0.5});
    EXPECT_EQ(model.GetDistortParameters(), before);
    EXPECT_EQ(model.GetUndistortParameters(), reciprocal);
}

TEST(ZuCalibCameraModelSamples, ParameterSamplesHoldFieldOfViewForFocal)
{
    ZuTestIdentityModel model;
    EXPECT_TRUE(model.GetParameterSamples(0).empty());
    model.AddSample({1.0, 1.5, 0.4, 0.5, 0.0}, 0.3, 0.7, 0.0);
    // The focal entry of a sample is held as (keyX, field of view of the focal, keyY). Other
    // parameters are held as given, for example centre x 0.4 at index 2. Index 5 lies past the
    // identity model's five parameters, so it is empty.
    const std::vector<Eigen::Vector3d> focal = model.GetParameterSamples(0);
    ASSERT_EQ(focal.size(), 1u);
    EXPECT_EQ(focal[0], Eigen::Vector3d(0.3, ZuCameraModel::FocalToFieldOfView(1.0), 0.7));
    EXPECT_EQ(model.GetParameterSamples(2)[0].y(), 0.4);
    EXPECT_TRUE(model.GetParameterSamples(5).empty());
    EXPECT_TRUE(model.GetParameterTriangles(0).empty()); // one sample: every triangle touches the frame
}

struct CopyCase
{
    int n;
    int expected;
};

class ZuCalibCameraModelCopyParameters : public testing::TestWithParam<CopyCase>
{
};

TEST_P(ZuCalibCameraModelCopyParameters, CopiesAtMostTheParameterCount)
{
    const CopyCase& c = GetParam();
    ZuTestRadialModel model;
    model.SetDistortParameters(kSample);
    std::array<double, 16> buffer;
    buffer.fill(-99.0);
    // At most the parameter count is copied, and nothing for n <= 0. For example, n = 12 copies 7
    // values and leaves buffer[7..15] at -99.
    EXPECT_EQ(model.CopyParameters(buffer.data(), c.n), c.expected);
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ(buffer[k], k < c.expected ? kSample[k] : -99.0) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ZuCalibCameraModelCopyParameters,
                         testing::Values(CopyCase{3, 3}, CopyCase{7, 7}, CopyCase{12, 7}, CopyCase{0, 0},
                                         CopyCase{-1, 0}));

TEST(ZuCalibCameraModelParameters, NamesComeFromTheTable)
{
    ZuTestIdentityModel model;
    // The identity model has five parameters, the last being the nodal point. Indexes outside 0..4
    // give "Out of bounds" for both the name and the description.
    EXPECT_EQ(model.GetParameterCount(), 5);
    EXPECT_EQ(model.GetParameterName(4), "Nodal Point");
    EXPECT_EQ(model.GetParameterDescription(4), "Nodal point of the lens");
    EXPECT_EQ(model.GetParameterName(5), "Out of bounds");
    EXPECT_EQ(model.GetParameterName(-1), "Out of bounds");
    EXPECT_EQ(model.GetParameterDescription(5), "Out of bounds");
}

TEST(ZuCalibCameraModelParameters, UndistortCoefficientsKeepCurrentIntrinsics)
{
    ZuTestRadialModel model;
    model.SetDistortParameters(kSample);
    // The three coefficients land at indexes 4 to 6 of the undistortion parameters. Indexes 0 to 3
    // are taken from the current distortion intrinsics.
    model.SetUndistortCoefficients({0.03, -0.01, 0.0});
    const std::vector<double> reciprocal = model.GetUndistortParameters();
    ASSERT_EQ(reciprocal.size(), 7u);
    EXPECT_EQ(std::vector<double>(reciprocal.begin(), reciprocal.begin() + 4),
              std::vector<double>(kSample.begin(), kSample.begin() + 4));
    EXPECT_EQ(reciprocal[4], 0.03);
    EXPECT_EQ(reciprocal[5], -0.01);
}

TEST(ZuCalibCameraModelParameters, SampleAddsFittedReciprocalThatInverts)
{
    ZuTestRadialModel model;
    model.AddSample(kSample, 0.5, 0.5, 0.0);
    const Vector2d p(0.3, -0.2);
    // The fitted reciprocal is approximate, so the round trip is held only to 1e-3.
    EXPECT_LT((model.UndistortNormalized(model.DistortNormalized(p)) - p).norm(), 1e-3);
    EXPECT_GT(model.GetUndistortParameters()[4], 0.0); // pulls back the barrel of k1 < 0
}

TEST(ZuCalibCameraModelJacobian, MatchesPixelDifferencesAndSkipsMaskedColumns)
{
    ZuTestRadialModel model;
    model.SetDistortParameters(kSample);
    const Vector2d n(0.2, 0.1);
    const std::vector<double> before = model.GetDistortParameters();
    // The mask zeroes only column 2. Columns past the mask's length are still computed, and the
    // parameters read back unchanged afterwards. Worked value for column 4 at n = (0.2, 0.1): r² =
    // 0.05, so 1920 * 1.2 * 0.2 * 0.05 = 23.04.
    const Eigen::MatrixXd jacobian = model.ComputeParameterJacobian(n, {true, true, false}, false);
    ASSERT_EQ(jacobian.rows(), 2);
    ASSERT_EQ(jacobian.cols(), 7);
    EXPECT_EQ(model.GetDistortParameters(), before);
    EXPECT_EQ(jacobian.col(2), Eigen::Vector2d::Zero());
    EXPECT_EQ(jacobian.col(6), Eigen::Vector2d::Zero()); // the nodal point does not move pixels
    // pixel = resolution * (focal * distorted + centre)
    const Vector2d d = model.DistortNormalized(n);
    EXPECT_NEAR(jacobian(0, 0), 1920.0 * d.x(), 1e-6);
    EXPECT_NEAR(jacobian(1, 1), 1080.0 * d.y(), 1e-6);
    EXPECT_NEAR(jacobian(1, 3), 1080.0, 1e-6);
    EXPECT_NEAR(jacobian(0, 4), 1920.0 * kSample[0] * n.x() * n.squaredNorm(), 1e-4);
}

TEST(ZuCalibCameraModelJacobian, KeepAspectTiesVerticalFocal)
{
    ZuTestRadialModel model;
    model.SetSensorSize(Vector2d(0.036, 0.024));
    // Relative focal times sensor size: 0.9 * 0.036 = 1.35 * 0.024 = 0.0324. The two focal lengths
    // in millimetres are therefore equal.
    model.SetDistortParameters({0.9, 1.35, 0.5, 0.5, -0.04, 0.0, 0.0});
    const Eigen::Vector2d focalMm = model.GetFocalLengthMm();
    EXPECT_NEAR(focalMm.x(), focalMm.y(), 1e-12);
    const Vector2d n(0.2, 0.1);
    const Eigen::MatrixXd free = model.ComputeParameterJacobian(n, {}, false);
    // With the aspect kept, the vertical focal follows the horizontal at the sensor ratio 0.036 /
    // 0.024 = 1.5. Column 1 is folded into column 0 as col0 + 1.5 * col1 and reads zero itself,
    // and the focal lengths are left as they were.
    const Eigen::MatrixXd tied = model.ComputeParameterJacobian(n, {}, true);
    EXPECT_EQ(tied.col(1), Eigen::Vector2d::Zero());
    const Eigen::Vector2d expected = free.col(0) + (0.036 / 0.024) * free.col(1);
    EXPECT_NEAR(tied(0, 0), expected.x(), 1e-6);
    EXPECT_NEAR(tied(1, 0), expected.y(), 1e-6);
    EXPECT_EQ(model.GetFocalLengthMm(), focalMm);
}

TEST(ZuCalibCameraModelJacobian, PointOutsideTheImageGivesZeroColumns)
{
    ZuTestRadialModel model;
    model.SetDistortParameters(kSample);
    const std::vector<double> before = model.GetDistortParameters();
    // Normalized x = 5 falls outside the image, so every column is zero and neither the parameters
    // nor the pixel focal change.
    const Eigen::MatrixXd jacobian = model.ComputeParameterJacobian(Vector2d(5.0, 0.0), {}, false);
    EXPECT_TRUE(jacobian.isZero(0.0));
    EXPECT_EQ(model.GetDistortParameters(), before);
    EXPECT_EQ(model.GetFocalPx(), Vector2d(1920.0 * kSample[0], 1080.0 * kSample[1]));
}

TEST(ZuCalibCameraModelConversions, RelativeAndNormalizedFollowTheParameters)
{
    ZuTestRadialModel model;
    model.SetDistortParameters(kSample);
    const Vector2d r(0.7, 0.2);
    const Vector2d n = model.RelativeToNormalized(r);
    // Relative to normalized is (relative - centre) / focal per axis; for x, (0.7 - 0.48) / 1.2 ≈
    // 0.1833. The reverse call inverts it and reports the point as inside.
    EXPECT_EQ(n, Vector2d((0.7 - 0.48) / 1.2, (0.2 - 0.53) / 2.1));
    bool outside = true;
    EXPECT_TRUE(model.NormalizedToRelative(n, outside).isApprox(r, 1e-15));
    EXPECT_FALSE(outside);
    const Vector2d distortedRelative = model.UndistortedNormalizedToRelative(n, outside);
    const Vector2d d = model.DistortNormalized(n);
    EXPECT_EQ(distortedRelative, Vector2d(d.x() * 1.2 + 0.48, d.y() * 2.1 + 0.53));
    EXPECT_EQ(model.RelativeToUndistortedNormalized(r), model.UndistortNormalized(n));
    EXPECT_DOUBLE_EQ(model.GetFieldOfView().x(), ZuCameraModel::FocalToFieldOfView(1.2));
}

} // namespace
