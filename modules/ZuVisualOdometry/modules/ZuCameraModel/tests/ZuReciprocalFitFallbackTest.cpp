// A reciprocal fit whose image area leaves too few grid points (an area offset past the sensor clamps it
// to a corner) fits over the whole sensor and says so; a fit that stops at its trial limit says so too.
#include "ZuCameraModelTools.h"
#include "ZuDistortPixelCamModelTools.h"
#include "ZuPixelTestModels.h"
#include "ZuSimpleBrownModelLensDistortion.h"
#include "zu/testing/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Eigen::Vector2d;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

const Vector2d kSensor(0.036, 0.024);

// A lens with or without an image area offset by the whole sensor, its reciprocal fitted; answers the
// fitted coefficients.
struct FallbackCase
{
    std::string name;
    std::function<std::vector<double>(const Vector2d& areaOffset)> fit;
    std::string warning;
};

std::vector<double> FitBrown(const Vector2d& areaOffset)
{
    ZuSimpleBrownModelLensDistortion model(0, 0, Eigen::Vector2i(480, 270));
    model.SetSensorSize(kSensor);
    model.SetImageAreaSize(kSensor);
    model.SetImageAreaOffset(areaOffset);
    std::vector<double> parameters{0.9, 0.9 * 480.0 / 270.0, 0.5, 0.5, -0.05, 0.01};
    parameters.resize(static_cast<std::size_t>(model.GetParameterCount()), 0.0);
    model.SetDistortParameters(parameters);
    model.ComputeReciprocal();
    return model.GetUndistortParameters();
}

std::vector<double> FitPixelTable(const Vector2d& areaOffset)
{
    auto model = MakePixelModel<ZuDistortPixelSphericalDegree6>(Eigen::Vector2i(480, 270));
    model.SetImageAreaOffset(areaOffset);
    model.SetDistortCoefficients(WithCoefficients(model, {{2, -0.05}, {5, 0.01}}));
    model.ComputeReciprocal();
    const Eigen::VectorXd coefficients = model.GetUndistortCoefficients();
    return {coefficients.data(), coefficients.data() + coefficients.size()};
}

class ZuReciprocalAreaFallback : public testing::TestWithParam<FallbackCase>
{
};

TEST_P(ZuReciprocalAreaFallback, AnAreaOffTheSensorIsFittedOverTheWholeSensorWithAWarning)
{
    const std::vector<double> whole = GetParam().fit(Vector2d::Zero());
    const zu::testing::LogCapture log;
    const std::vector<double> offset = GetParam().fit(kSensor);
    EXPECT_THAT(log.Lines(), ElementsAre(GetParam().warning));
    ASSERT_EQ(offset.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        EXPECT_NEAR(offset[i], whole[i], 1e-12) << "coefficient " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, ZuReciprocalAreaFallback,
    testing::Values(
        FallbackCase{"Brown", FitBrown,
                     "WARNING : ComputeReciprocal : The image area of the lens model (type 6) holds "
                     "1 grid points on the sensor, fewer than its 6 reciprocal coefficients: they "
                     "are fitted over the whole sensor"},
        FallbackCase{"PixelTable", FitPixelTable,
                     "WARNING : ComputeReciprocal : The image area of the lens model (type 11) "
                     "holds 1 grid points on the sensor, fewer than its 9 reciprocal coefficients: "
                     "they are fitted over the whole sensor"}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

// A distortion centre half the image away (the unit the recording writer once wrote it in) leaves the
// anamorphic law without a same-form inverse within the trial limit.
TEST(ZuReciprocalFitWarning, AFitEndingAtItsTrialLimitIsLogged)
{
    auto model = MakePixelModel<ZuDistortPixelAnamorphicDegree2>();
    model.SetDistortCoefficients(
        WithCoefficients(model, {{0, -0.08}, {1, 1.8}, {4, 0.004}, {5, 0.502}, {6, 0.497}}));
    const zu::testing::LogCapture log;
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal(false);
    ASSERT_TRUE(calibrator.IsMaxIterationsReached());
    EXPECT_THAT(
        log.Lines(),
        ElementsAre(AllOf(StartsWith("WARNING : ComputeReciprocal : The reciprocal coefficients of the "
                                     "lens model (type 10) did not converge within 100 trials; "
                                     "undistortion is off by "),
                          HasSubstr(" pixels (RMS over the fitted grid)"))));
}

TEST(ZuReciprocalFitWarning, AConvergedFitLogsNothing)
{
    auto model = MakePixelModel<ZuDistortPixelAnamorphicDegree2>();
    model.SetDistortCoefficients(
        WithCoefficients(model, {{0, -0.08}, {1, 1.8}, {4, 0.004}, {5, 0.002}, {6, -0.003}}));
    const zu::testing::LogCapture log;
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(model);
    calibrator.ComputeReciprocal(false);
    EXPECT_TRUE(calibrator.IsConverged());
    EXPECT_THAT(log.Lines(), IsEmpty());
}

} // namespace
