/*
 * Tests the shared camera-model behaviour through small test subclasses: constructor defaults,
 * squeeze factors, lens-key clamping and how SetLensKey reports, the order of hooks that Refresh
 * runs, the distortion-map window and coarse maps, retargeting of stored samples with
 * UpdateSensorSizeOffsetResolution, copying, and unit conversions. ZuRecordingModel wraps the
 * refresh hooks to log their names, counts lens-key evaluations, and can make sample reads fail.
 * ZuRunawayModel makes undistortion throw points far out, so the window has to fall back to a box
 * built from the pinhole corners.
 */
#include "ZuLoggerCapture.h"
#include "ZuTestCameraModels.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;
using Eigen::Vector2i;

// The logged error text in the retarget test must contain this source path exactly.
const char* const kSource = "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuCameraModel.cpp";

// Records which hooks ran, in order, to pin the sequence of a refresh.
class ZuRecordingModel : public ZuTestIdentityModel
{
public:
    // Mutable so that const hooks such as DistortedPixelToNormalized can record their names.
    mutable std::vector<std::string> events;
    // Counts EvaluateAtLensKey calls; tests reset it to zero after setup so only the call under
    // test is counted.
    int evaluations = 0;
    // When set, GetSample reports failure without reading the base store.
    bool failSampleReads = false;

    // Records the hook, then runs the base so the identity model's pixel intrinsics still update.
    void UpdatePixelIntrinsics() override
    {
        Record("intrinsics");
        ZuTestIdentityModel::UpdatePixelIntrinsics();
    }
    // These two hooks only record and run no base work.
    void PrepareDistortCoefficients() override { Record("distort"); }
    void PrepareUndistortCoefficients() override { Record("undistort"); }
    // Recorded as "window" because the refresh test expects this conversion after the coefficient
    // hooks, where it samples border pixels.
    Vector2d DistortedPixelToNormalized(const Vector2d& pixel) const override
    {
        Record("window");
        return ZuTestIdentityModel::DistortedPixelToNormalized(pixel);
    }
    bool EvaluateAtLensKey(const double& keyX, const double& keyY) override
    {
        ++evaluations;
        return ZuTestIdentityModel::EvaluateAtLensKey(keyX, keyY);
    }
    bool GetSample(std::size_t index, double& keyX, double& keyY, double& extra,
                   std::vector<double>& parameters) const override
    {
        // Short-circuits, so the base is not consulted while failing.
        return !failSampleReads && ZuTestIdentityModel::GetSample(index, keyX, keyY, extra, parameters);
    }

private:
    // Consecutive repeats collapse: many calls of one hook in a row, such as a per-pixel border
    // pass, leave one entry.
    void Record(const std::string& event) const
    {
        if (events.empty() || events.back() != event)
        {
            events.push_back(event);
        }
    }
};

// Undistortion runs far out, as for a lens whose border rays go to infinity.
class ZuRunawayModel : public ZuTestIdentityModel
{
public:
    // The type is set before Refresh so the window derived during Refresh sees it; the runaway
    // test uses types 0 and 6.
    explicit ZuRunawayModel(int type)
    {
        distortionType_ = type;
        Refresh();
    }
    // Scaling by 100 sends every border ray far outside the image.
    Vector2d UndistortNormalized(const Vector2d& q) const override { return 100.0 * q; }
};

TEST(ZuCameraModelDefaults, FreshModelHoldsTheConstructorDefaults)
{
    const ZuTestIdentityModel model(Vector2i(640, 480));
    EXPECT_EQ(model.GetDistortionType(), -1);
    EXPECT_EQ(model.GetResolution(), Vector2d(640, 480));
    EXPECT_EQ(model.GetIntegerResolution(), Vector2i(640, 480));
    for (const Vector2d& size : {model.GetSensorSize(), model.GetReferenceSensorSize(),
                                 model.GetImageAreaSize(), model.GetSecondaryAreaSize()})
    {
        EXPECT_EQ(size, Vector2d(0.01, 0.01));
    }
    EXPECT_EQ(model.GetImageAreaOffset(), Vector2d::Zero());
    EXPECT_EQ(model.GetSecondaryAreaOffset(), Vector2d::Zero());
    EXPECT_EQ(model.GetSqueezeFactor(), 1.0);
    for (ZuLensAxis axis : {ZuLensAxisZoom, ZuLensAxisFocus, ZuLensAxisIris})
    {
        EXPECT_EQ(model.GetLensKey(axis), -1.0);
        EXPECT_EQ(model.GetLensValue(axis), -1.0);
        EXPECT_EQ(model.GetLensValueRange(axis), Vector2d(0.0, 1.0));
        EXPECT_EQ(model.GetAxisFixed(axis), -1);
    }
    // With no sample added yet, the last sample extra reads DBL_MAX; the call goes through a
    // non-const reference, hence the cast.
    EXPECT_EQ(const_cast<ZuTestIdentityModel&>(model).GetLastSampleExtra(), DBL_MAX);
}

struct SqueezeCase
{
    int type;
    bool applied;
    double expectedHeightFactor;
};

class ZuCameraModelSqueeze : public testing::TestWithParam<SqueezeCase>
{
};

TEST_P(ZuCameraModelSqueeze, EffectiveSizesStretchOnlyTheHeight)
{
    // Each case gives a squeeze type, whether it is applied, and the height factor expected.
    const SqueezeCase& c = GetParam();
    ZuTestIdentityModel model;
    model.SetSqueezeType(c.type);
    model.SetSqueezeApplied(c.applied);
    model.SetSensorSize(Vector2d(0.036, 0.024));
    model.SetImageAreaOffset(Vector2d(0.001, 0.002));
    // Only the height is multiplied: type 2 applied turns 0.024 into 0.036, while the width stays
    // 0.036.
    EXPECT_EQ(model.GetEffectiveSensorSize(), Vector2d(0.036, 0.024 * c.expectedHeightFactor));
    EXPECT_EQ(model.GetEffectiveImageAreaOffset(), Vector2d(0.001, 0.002 * c.expectedHeightFactor));
    // The stored sensor size is unchanged by the squeeze, and the millimetre getter is it times
    // 1000.
    EXPECT_EQ(model.GetSensorSize(), Vector2d(0.036, 0.024));
    EXPECT_EQ(model.GetSensorSizeMm(), Vector2d(36.0, 24.0));
}

// Type 1 is compared exactly against 1.33333333, so the model's factor must be that same double;
// types 7 and 0, and type 1 not applied, give 1.
INSTANTIATE_TEST_SUITE_P(Factors, ZuCameraModelSqueeze,
                         testing::Values(SqueezeCase{1, true, 1.33333333}, SqueezeCase{1, false, 1.0},
                                         SqueezeCase{2, true, 1.5}, SqueezeCase{3, true, 2.0},
                                         SqueezeCase{7, true, 1.0}, SqueezeCase{0, true, 1.0}));

TEST(ZuCameraModelLensKey, ClampSnapsOnlyPastTheMargins)
{
    // Values within 0.005 of an end snap to it, 0.99 and 0.01 are kept as they are, and values
    // below 0 clamp to 0.
    EXPECT_EQ(ZuCameraModel::ClampLensKeyValue(0.995), 1.0);
    EXPECT_EQ(ZuCameraModel::ClampLensKeyValue(0.005), 0.0);
    EXPECT_EQ(ZuCameraModel::ClampLensKeyValue(0.99), 0.99);
    EXPECT_EQ(ZuCameraModel::ClampLensKeyValue(0.01), 0.01);
    EXPECT_EQ(ZuCameraModel::ClampLensKeyValue(-3.0), 0.0);
}

struct LensKeyCase
{
    const char* name;
    bool focusFixed;
    bool irisFixed;
    Vector2d newKey;
    bool onlyIfMoved;
    bool expectedReturn;
    bool expectedEvaluation;
    Vector2d expectedKey;
    double expectedExtra;
};

class ZuCameraModelSetLensKey : public testing::TestWithParam<LensKeyCase>
{
};

// Every case starts from the key (0.4, 0.5) with extra 0.7.
TEST_P(ZuCameraModelSetLensKey, MovesEvaluatesAndReports)
{
    const LensKeyCase& c = GetParam();
    ZuRecordingModel model;
    // Setup sets the starting key unconditionally, with a movement tolerance of 0.00001.
    model.SetLensKey(0.4, 0.5, 0.7, false, 0.00001);
    model.SetAxisFixed(ZuLensAxisFocus, c.focusFixed ? 1 : -1);
    model.SetAxisFixed(ZuLensAxisIris, c.irisFixed ? 1 : -1);
    // Setup may have evaluated the key, so the count is cleared before the call under test.
    model.evaluations = 0;
    // Every case passes extra 0.9, so the iris key shows what was stored for it.
    EXPECT_EQ(model.SetLensKey(c.newKey.x(), c.newKey.y(), 0.9, c.onlyIfMoved, 0.00001), c.expectedReturn);
    EXPECT_EQ(model.evaluations, c.expectedEvaluation ? 1 : 0);
    EXPECT_EQ(model.GetLensKey(ZuLensAxisZoom), c.expectedKey.x());
    EXPECT_EQ(model.GetLensKey(ZuLensAxisFocus), c.expectedKey.y());
    EXPECT_EQ(model.GetLensKey(ZuLensAxisIris), c.expectedExtra);
}

// Within tolerance, a zoom step of 1e-6 is under 1e-5: no evaluation and a false return, yet the
// extra still becomes 0.9. A fixed focus forces the focus key to 0 and returns false although the
// key is evaluated. A fixed iris stores extra 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZuCameraModelSetLensKey,
    testing::Values(
        LensKeyCase{
            "StillWithinTolerance", false, false, {0.400001, 0.5}, true, false, false, {0.4, 0.5}, 0.9},
        LensKeyCase{"AlwaysWhenNotOnlyIfMoved", false, false, {0.4, 0.5}, false, true, true, {0.4, 0.5}, 0.9},
        LensKeyCase{"ZoomMoved", false, false, {0.6, 0.5}, true, true, true, {0.6, 0.5}, 0.9},
        LensKeyCase{"FocusMoved", false, false, {0.4, 0.8}, true, true, true, {0.4, 0.8}, 0.9},
        LensKeyCase{
            "FixedFocusResetIsNotReported", true, false, {0.4, 0.8}, true, false, true, {0.4, 0.0}, 0.9},
        LensKeyCase{"FixedIrisZeroesExtra", false, true, {0.6, 0.5}, true, true, true, {0.6, 0.5}, 0.0}),
    [](const testing::TestParamInfo<LensKeyCase>& info) { return std::string(info.param.name); });

TEST(ZuCameraModelLensKey, ResetTakesTheRangeStartsAndKeyZero)
{
    ZuRecordingModel model;
    // Each range has equal ends, so whatever the key maps to, the lens value must be the range
    // start.
    model.SetLensValueRange(ZuLensAxisZoom, Vector2d(35.0, 35.0));
    model.SetLensValueRange(ZuLensAxisFocus, Vector2d(2.5, 2.5));
    model.SetLensValueRange(ZuLensAxisIris, Vector2d(4.0, 4.0));
    model.ResetLensKey();
    // A reset evaluates the model exactly once.
    EXPECT_EQ(model.evaluations, 1);
    EXPECT_EQ(model.GetLensValue(ZuLensAxisZoom), 35.0);
    EXPECT_EQ(model.GetLensValue(ZuLensAxisFocus), 2.5);
    EXPECT_EQ(model.GetLensValue(ZuLensAxisIris), 4.0);
    for (ZuLensAxis axis : {ZuLensAxisZoom, ZuLensAxisFocus, ZuLensAxisIris})
    {
        EXPECT_EQ(model.GetLensKey(axis), 0.0);
    }
}

TEST(ZuCameraModelLensKey, FixedAxisKeepsItsRangeStartAsLensValue)
{
    ZuTestIdentityModel model;
    model.SetLensValueRange(ZuLensAxisZoom, Vector2d(50.0, 50.0));
    // On a free axis the value is taken as given, even outside its range.
    model.SetLensValue(ZuLensAxisZoom, 24.0);
    EXPECT_EQ(model.GetLensValue(ZuLensAxisZoom), 24.0);
    model.SetAxisFixed(ZuLensAxisZoom, 1);
    model.SetLensValue(ZuLensAxisZoom, 24.0);
    // Once the axis is fixed, SetLensValue ignores 24 and the value reads as the range start, 50.
    EXPECT_EQ(model.GetLensValue(ZuLensAxisZoom), 50.0);
}

TEST(ZuCameraModelRefresh, RunsIntrinsicsPreparesThenWindowInOrder)
{
    ZuRecordingModel model;
    model.events.clear();
    model.Refresh();
    // A full Refresh runs intrinsics, then the distort and undistort coefficients, then the window
    // derivation.
    EXPECT_EQ(model.events, (std::vector<std::string>{"intrinsics", "distort", "undistort", "window"}));

    model.events.clear();
    model.SetDistortParameters({1.2, 1.5, 0.5, 0.5, 0.0});
    // SetDistortParameters runs only the intrinsics and distort hooks, not undistort or window.
    EXPECT_EQ(model.events, (std::vector<std::string>{"intrinsics", "distort"}));
}

TEST(ZuCameraModelRefresh, SetDistortParametersLeavesWindowAndCoarseMaps)
{
    ZuTestIdentityModel model;
    const Vector2d windowMin = model.GetWindowMin();
    const float firstCoarse = model.GetCoarseDistortionMapData()[0];
    // The window and coarse maps stay stale until the next Refresh, while focal pixels follow at
    // once: 2.0 × 1920 and 3.0 × 1080.
    model.SetDistortParameters({2.0, 3.0, 0.4, 0.6, 0.0});
    EXPECT_EQ(model.GetWindowMin(), windowMin);
    EXPECT_EQ(model.GetCoarseDistortionMapData()[0], firstCoarse);
    EXPECT_EQ(model.GetFocalPx(), Vector2d(2.0 * 1920, 3.0 * 1080));
    model.Refresh();
    EXPECT_NE(model.GetWindowMin(), windowMin);
}

TEST(ZuCameraModelWindow, BorderWindowStopsShortOfTheFarCorner)
{
    const ZuTestIdentityModel model(Vector2i(1920, 1080));
    const Vector2d f = model.GetFocalPx();
    const Vector2d c = model.GetCentrePx();
    // The far edge samples end at t = 0.95 along the border; the last column
    // and row come from the width and height passes, not from width + 0.5.
    EXPECT_DOUBLE_EQ(model.GetWindowMin().x(), (-0.5 - c.x()) / f.x());
    EXPECT_DOUBLE_EQ(model.GetWindowMin().y(), (-0.5 - c.y()) / f.y());
    // The maximum uses the pixel edge at 1920, not 1920.5.
    EXPECT_DOUBLE_EQ(model.GetWindowMax().x(), (1920.0 - c.x()) / f.x());
    EXPECT_DOUBLE_EQ(model.GetWindowMax().y(), (1080.0 - c.y()) / f.y());
    // Pixel scale is the norm of the inverse focal lengths over √2, so equal focal lengths f give
    // exactly 1/f.
    EXPECT_DOUBLE_EQ(model.GetPixelScale(), Vector2d(1.0 / f.x(), 1.0 / f.y()).norm() / std::sqrt(2.0));
}

class ZuCameraModelRunawayWindow : public testing::TestWithParam<int>
{
};

TEST_P(ZuCameraModelRunawayWindow, PinholeBoxBoundsTheWindow)
{
    const int type = GetParam();
    const ZuRunawayModel model(type);
    const Vector2d f = model.GetFocalPx();
    const Vector2d c = model.GetCentrePx();
    const Vector2d near((-0.5 - c.x()) / f.x(), (-0.5 - c.y()) / f.y());
    // The pinhole box runs over the pixel edges from -0.5 to width + 0.5 and height + 0.5.
    const Vector2d far((1920.5 - c.x()) / f.x(), (1080.5 - c.y()) / f.y());
    // The window spans centre ± (far − near), and that half-extent is doubled for type 0.
    const Vector2d extent = (far - near) * (type == 0 ? 2.0 : 1.0);
    const Vector2d centre = (far + near) / 2.0;
    EXPECT_TRUE(model.GetWindowMin().isApprox(centre - extent, 1e-12));
    EXPECT_TRUE(model.GetWindowMax().isApprox(centre + extent, 1e-12));
}

INSTANTIATE_TEST_SUITE_P(Types, ZuCameraModelRunawayWindow, testing::Values(0, 6));

TEST(ZuCameraModelWindow, ExplicitWindowMapsCornersToUnitSquare)
{
    ZuTestIdentityModel model;
    model.SetDistortionMapWindow(Vector2d(-2.0, -1.0), Vector2d(2.0, 3.0));
    // The window size is max − min, giving (4, 4).
    EXPECT_EQ(model.GetWindowSize(), Vector2d(4.0, 4.0));
    EXPECT_EQ(model.ApplyDistortionMapWindow(Vector2d(-2.0, -1.0)), Vector2d(0.0, 0.0));
    EXPECT_EQ(model.ApplyDistortionMapWindow(Vector2d(2.0, 3.0)), Vector2d(1.0, 1.0));
    const Vector2d p(0.3, -0.7);
    EXPECT_TRUE(model.RemoveDistortionMapWindow(model.ApplyDistortionMapWindow(p)).isApprox(p, 1e-15));

    cv::Mat coarse;
    model.GetCoarseDistortionMap(coarse);
    // The coarse map is 32 × 32 with two floats per cell, and the Mat holds the same values as the
    // raw data pointer.
    ASSERT_EQ(coarse.type(), CV_32FC2);
    ASSERT_EQ(coarse.rows, 32);
    ASSERT_EQ(coarse.cols, 32);
    EXPECT_EQ(coarse.at<cv::Vec2f>(0, 0)[0], model.GetCoarseDistortionMapData()[0]);
    EXPECT_EQ(coarse.at<cv::Vec2f>(31, 31)[1], model.GetCoarseDistortionMapData()[2 * 32 * 32 - 1]);
    // Relative (0, 0) of the identity model is (-c / f) in normalized units.
    EXPECT_FLOAT_EQ(coarse.at<cv::Vec2f>(0, 0)[0], static_cast<float>((-0.5 / 1.0 + 2.0) / 4.0));
    EXPECT_FLOAT_EQ(coarse.at<cv::Vec2f>(0, 0)[1], static_cast<float>((-0.5 / 1.5 + 1.0) / 4.0));
}

TEST(ZuCameraModelRetarget, NonPositiveSizesChangeNothing)
{
    // A zero or negative new size leaves resolution, sensor size and sample parameters untouched.
    for (const Vector2d& size : {Vector2d(0.0, 24.0), Vector2d(36.0, -1.0)})
    {
        ZuTestIdentityModel model;
        model.AddSample({1.1, 1.6, 0.45, 0.55, 0.0}, 0.2, 0.3, 0.0);
        model.UpdateSensorSizeOffsetResolution(size, Vector2d(1.0, 1.0), Vector2i(100, 100));
        EXPECT_EQ(model.GetResolution(), Vector2d(1920, 1080));
        EXPECT_EQ(model.GetSensorSize(), Vector2d(0.01, 0.01));
        EXPECT_EQ(model.GetDistortParameters(), (std::vector<double>{1.1, 1.6, 0.45, 0.55, 0.0}));
    }
    ZuTestIdentityModel zeroStored;
    // A stored sensor width of zero also blocks retargeting, even with a valid new size.
    zeroStored.SetSensorSize(Vector2d(0.0, 0.01));
    zeroStored.UpdateSensorSizeOffsetResolution(Vector2d(36.0, 24.0), Vector2d::Zero(), Vector2i(100, 100));
    EXPECT_EQ(zeroStored.GetResolution(), Vector2d(1920, 1080));
}

TEST(ZuCameraModelRetarget, SameSizeKeepsEverySample)
{
    ZuTestRadialModel model(-0.05);
    model.SetSensorSize(Vector2d(0.036, 0.024));
    const std::vector<std::vector<double>> parameters{{0.9, 1.6, 0.49, 0.52, -0.05, 0.0, 0.0},
                                                      {1.3, 2.3, 0.51, 0.47, -0.02, 0.01, 0.0}};
    model.AddSample(parameters[0], 0.2, 0.0, 0.0);
    model.AddSample(parameters[1], 0.8, 0.0, 0.0);
    // The new size is given in millimetres; 36 × 24 matches the stored 0.036 × 0.024 metres, so
    // samples must come back within 1e-12.
    model.UpdateSensorSizeOffsetResolution(Vector2d(36.0, 24.0), Vector2d::Zero(), Vector2i(1920, 1080));
    ASSERT_EQ(model.GetSampleCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        double keyX = 0, keyY = 0, extra = 0;
        std::vector<double> sample;
        ASSERT_TRUE(model.GetSample(i, keyX, keyY, extra, sample));
        for (std::size_t k = 0; k < sample.size(); ++k)
        {
            EXPECT_NEAR(sample[k], parameters[i][k], 1e-12) << "sample " << i << " parameter " << k;
        }
    }
}

TEST(ZuCameraModelRetarget, MovesFocalAndCentreToTheNewSensor)
{
    ZuTestIdentityModel model;
    model.SetSensorSize(Vector2d(0.036, 0.024));
    model.SetLensValueRange(ZuLensAxisZoom, Vector2d(40.0, 40.0));
    model.AddSample({1.0, 1.5, 0.6, 0.45, 0.0}, 0.3, 0.7, 0.25);
    // The sensor shrinks from 36 × 24 to 24 × 16 millimetres, with a new offset (1, -2) and
    // resolution 1280 × 720.
    model.UpdateSensorSizeOffsetResolution(Vector2d(24.0, 16.0), Vector2d(1.0, -2.0), Vector2i(1280, 720));

    double keyX = 0, keyY = 0, extra = 0;
    std::vector<double> sample;
    ASSERT_TRUE(model.GetSample(0, keyX, keyY, extra, sample));
    // The lens keys and extra stored with a sample survive retargeting unchanged.
    EXPECT_EQ(keyX, 0.3);
    EXPECT_EQ(keyY, 0.7);
    EXPECT_EQ(extra, 0.25);
    // The x focal of 1.0 on 36 mm becomes 36/24 = 1.5, and y becomes 1.5 × 24/16 = 2.25.
    EXPECT_DOUBLE_EQ(sample[0], 36.0 / 24.0);
    EXPECT_DOUBLE_EQ(sample[1], 1.5 * 24.0 / 16.0);
    // The centre x of 0.6 lies 3.6 mm right of centre; minus the offset of 1 gives 2.6/24 + 0.5 ≈
    // 0.608. For y, -1.2 + 2 = 0.8 and 0.8/16 + 0.5 = 0.55.
    EXPECT_DOUBLE_EQ(sample[2], (36.0 * 0.1 - 1.0) / 24.0 + 0.5);
    EXPECT_DOUBLE_EQ(sample[3], (24.0 * -0.05 + 2.0) / 16.0 + 0.5);
    EXPECT_EQ(model.GetResolution(), Vector2d(1280, 720));
    EXPECT_EQ(model.GetSensorSize(), Vector2d(0.024, 0.016));
    // The lens value stays at the range start while every key returns to 0.
    EXPECT_EQ(model.GetLensValue(ZuLensAxisZoom), 40.0);
    EXPECT_EQ(model.GetLensKey(ZuLensAxisZoom), 0.0);
    EXPECT_EQ(model.GetLensKey(ZuLensAxisIris), 0.0);
    // The focal pixels come from the retargeted first sample: 1280 × 1.5 = 1920.
    EXPECT_DOUBLE_EQ(model.GetFocalPx().x(), 1280.0 * 1.5);
}

TEST(ZuCameraModelRetarget, WithoutSamplesOnlyGeometryAndKeyChange)
{
    ZuTestIdentityModel model;
    model.SetDistortParameters({1.2, 1.4, 0.45, 0.5, 0.0});
    model.UpdateSensorSizeOffsetResolution(Vector2d(24.0, 16.0), Vector2d(1.0, 1.0), Vector2i(1280, 720));
    // With no samples stored, the current parameters stay exactly as they were.
    EXPECT_EQ(model.GetDistortParameters(), (std::vector<double>{1.2, 1.4, 0.45, 0.5, 0.0}));
    EXPECT_EQ(model.GetResolution(), Vector2d(1280, 720));
    EXPECT_EQ(model.GetSensorSize(), Vector2d(0.024, 0.016));
    EXPECT_EQ(model.GetLensKey(ZuLensAxisFocus), 0.0);
    EXPECT_EQ(model.GetFocalPx(), Vector2d(1.2 * 1280, 1.4 * 720));
    // The window is derived again for the new geometry: (1280 − 576) / 1536 ≈ 0.458.
    EXPECT_DOUBLE_EQ(model.GetWindowMax().x(), (1280.0 - 0.45 * 1280) / (1.2 * 1280));
}

TEST(ZuCameraModelRetarget, UnreadableSampleIsLoggedAndSkipped)
{
    ZuRecordingModel model;
    model.AddSample({1.0, 1.5, 0.6, 0.45, 0.0}, 0.3, 0.7, 0.0);
    model.failSampleReads = true;
    const ZuLoggerCapture capture(2);
    model.UpdateSensorSizeOffsetResolution(Vector2d(24.0, 16.0), Vector2d::Zero(), Vector2i(1280, 720));
    // A sample that cannot be read is logged with its index, and retargeting carries on.
    EXPECT_EQ(capture.Text(),
              std::string("[ERROR]ZuLog_Error 44Unable to retarget camera paramters at index 0 - File ") +
                  kSource + " : 1282\n");
    // The new resolution is still applied after the logged failure.
    EXPECT_EQ(model.GetResolution(), Vector2d(1280, 720));
}

TEST(ZuCameraModelCopy, CopiesStateButKeepsOwnStores)
{
    ZuTestIdentityModel source;
    source.SetReferenceSensorSize(Vector2d(0.03, 0.02));
    source.SetLensValueRange(ZuLensAxisFocus, Vector2d(1.0, 3.0));
    source.SetAxisFixed(ZuLensAxisIris, 1);
    source.AddSample({1.2, 1.4, 0.5, 0.5, 0.0}, 0.5, 0.5, 0.125);

    // Clone and copy assignment must carry the same settings, samples, window and coarse maps.
    const std::shared_ptr<ZuCameraModel> clone = source.Clone();
    ZuTestIdentityModel assigned(Vector2i(10, 10));
    // The assigned object starts at 10 × 10 and must end up with the source's 1920 × 1080.
    assigned = source;
    for (ZuCameraModel* copy : {clone.get(), static_cast<ZuCameraModel*>(&assigned)})
    {
        EXPECT_EQ(copy->GetParameterName(4), "Nodal Point");
        EXPECT_EQ(copy->GetReferenceSensorSize(), Vector2d(0.03, 0.02));
        EXPECT_EQ(copy->GetLensValueRange(ZuLensAxisFocus), Vector2d(1.0, 3.0));
        EXPECT_EQ(copy->GetAxisFixed(ZuLensAxisIris), 1);
        EXPECT_EQ(copy->GetLastSampleExtra(), 0.125);
        EXPECT_EQ(copy->GetResolution(), Vector2d(1920, 1080));
        EXPECT_EQ(copy->GetDistortParameters(), source.GetDistortParameters());
        EXPECT_EQ(copy->GetSampleCount(), 1u);
        EXPECT_EQ(copy->GetWindowMax(), source.GetWindowMax());
        EXPECT_EQ(copy->GetCoarseUndistortionMapData()[100], source.GetCoarseUndistortionMapData()[100]);
    }
}

TEST(ZuCameraModelConversions, PixelAndMillimetreConversionsRoundTrip)
{
    ZuTestIdentityModel model;
    model.SetSensorSize(Vector2d(0.036, 0.024));
    // Relative (0.5, 0.25) on a 36 × 24 mm sensor is (18, 6) mm.
    EXPECT_TRUE(model.RelativeToMm(Vector2d(0.5, 0.25)).isApprox(Vector2d(18.0, 6.0), 1e-15));
    EXPECT_TRUE(model.MmToRelative(Vector2d(18.0, 6.0)).isApprox(Vector2d(0.5, 0.25), 1e-15));
    // Focal 1.0 × 36 mm and 1.5 × 24 mm both come to 36 mm.
    EXPECT_TRUE(model.GetFocalLengthMm().isApprox(Vector2d(36.0, 36.0), 1e-15));
    const Vector2d n(0.2, -0.1);
    EXPECT_TRUE(model.PixelToNormalized(model.NormalizedToPixel(n)).isApprox(n, 1e-15));
    EXPECT_DOUBLE_EQ(ZuCameraModel::FieldOfViewToFocal(ZuCameraModel::FocalToFieldOfView(0.9)), 0.9);
    // A focal of 0.5 gives a 90-degree field of view, and field of view and focal convert back to
    // each other.
    EXPECT_DOUBLE_EQ(ZuCameraModel::FocalToFieldOfView(0.5), 90.0);
    bool outside = false;
    model.NormalizedToDistortedPixel(Vector2d(0.5, 0.0), outside);
    // The pixel range is half-open: exactly x = width counts as outside, while x = 0 counts as
    // inside.
    EXPECT_TRUE(outside); // exactly at x = width
    model.NormalizedToDistortedPixel(Vector2d(-0.5, 0.0), outside);
    EXPECT_FALSE(outside); // exactly at x = 0
}

} // namespace
