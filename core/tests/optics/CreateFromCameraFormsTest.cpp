// CreateFromCamera leaves out the reciprocal fit and window of seeding, which its retarget to the camera's
// own sensor does again; CreateFromCameraDistortionOnly leaves out every fit. Both are held here to the
// straightforward form (a seeded wrapper from the factory, then the model's retarget), bit for bit, on
// every lens type.
#include "TestCameras.h"
#include "optics/CameraModelWrapperFactory.h"
#include "optics/ReciprocalFitCache.h"
#include "optics/ZuCameraModelWrapper.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zu::optics
{
namespace
{

using Eigen::Vector2d;
using utility::geometry::Camera;

std::vector<uint64_t> Bits(const std::vector<double>& values)
{
    std::vector<uint64_t> bits;
    for (const double value : values)
    {
        bits.push_back(std::bit_cast<uint64_t>(value));
    }
    return bits;
}

std::vector<double> Values(const Vector2d& a, const Vector2d& b)
{
    return {a.x(), a.y(), b.x(), b.y()};
}

// Everything of a wrapper that a caller can read: both parameter sets, window, pixel scale, coarse maps,
// sizes, keys and the camera it gives back.
struct Readout
{
    std::vector<double> distort;
    std::vector<double> undistort;
    std::vector<double> window;
    std::vector<float> coarse;
    std::vector<double> sizes;
    double pixelScale = 0.0;
    Camera camera;
};

Readout Read(const ZuCameraModelWrapper& wrapper)
{
    const ZuCameraModel& model = *wrapper.GetModel();
    Readout readout;
    readout.distort = wrapper.GetDistortParameters();
    readout.undistort = wrapper.GetUndistortParameters();
    readout.window = Values(model.GetWindowMin(), model.GetWindowMax());
    const int size = 2 * ZuCameraModel::kCoarseMapSize * ZuCameraModel::kCoarseMapSize;
    readout.coarse.assign(model.GetCoarseDistortionMapData(), model.GetCoarseDistortionMapData() + size);
    readout.coarse.insert(readout.coarse.end(), model.GetCoarseUndistortionMapData(),
                          model.GetCoarseUndistortionMapData() + size);
    readout.sizes = Values(model.GetSensorSize(), model.GetEffectiveImageAreaSize());
    readout.pixelScale = model.GetPixelScale();
    readout.camera = wrapper.ToCamera();
    return readout;
}

std::unique_ptr<ZuCameraModelWrapper> Straightforward(const Camera& camera)
{
    std::unique_ptr<ZuCameraModelWrapper> wrapper =
        CameraModelWrapperFactory::CreateWrapper(camera.modelParams);
    if (wrapper && wrapper->GetDistortionType() != ZuDistortionType::None)
    {
        const Vector2d sensorMm(camera.optical.sensorSizeInMM[0], camera.optical.sensorSizeInMM[1]);
        wrapper->GetModel()->UpdateSensorSizeOffsetResolution(sensorMm, Vector2d::Zero(),
                                                              camera.modelParams.resolution);
    }
    return wrapper;
}

void ExpectSameBits(const Readout& actual, const Readout& expected, bool withUndistortion)
{
    EXPECT_EQ(Bits(actual.distort), Bits(expected.distort));
    EXPECT_EQ(Bits(actual.sizes), Bits(expected.sizes));
    const auto& actualParameters = actual.camera.modelParams.parameters;
    const auto& expectedParameters = expected.camera.modelParams.parameters;
    EXPECT_EQ(Bits({actualParameters.begin(), actualParameters.end()}),
              Bits({expectedParameters.begin(), expectedParameters.end()}));
    EXPECT_EQ(actual.camera.lensEncoder, expected.camera.lensEncoder);
    if (!withUndistortion)
    {
        return;
    }
    EXPECT_EQ(Bits(actual.undistort), Bits(expected.undistort));
    EXPECT_EQ(Bits(actual.window), Bits(expected.window));
    EXPECT_EQ(std::bit_cast<uint64_t>(actual.pixelScale), std::bit_cast<uint64_t>(expected.pixelScale));
    EXPECT_EQ(actual.coarse, expected.coarse);
}

struct CameraCase
{
    std::string name;
    Camera camera;
};

Camera WithSensorMm(Camera camera, double width, double height)
{
    camera.optical.sensorSizeInMM[0] = width;
    camera.optical.sensorSizeInMM[1] = height;
    return camera;
}

std::vector<CameraCase> Cases()
{
    std::vector<CameraCase> cases;
    for (int type = 0; type <= 12; ++type)
    {
        cases.push_back(
            {"Type" + std::to_string(type), testing::MakeTestCamera(type, {0.02, -0.004, 0.001})});
    }
    // A recorded sensor that differs from the camera's, and sensors that stop the retarget.
    cases.push_back({"OtherSensor", WithSensorMm(testing::MakeTestCamera(12, {0.03, -0.01}), 30.0, 20.0)});
    cases.push_back({"NoSensor", WithSensorMm(testing::MakeTestCamera(12, {0.03, -0.01}), 0.0, 24.0)});
    Camera unseeded = testing::MakeTestCamera(9, {0.03, -0.01});
    unseeded.modelParams.sizePairs[0] = {0.0, 0.0};
    cases.push_back({"NoSeededSensor", unseeded});
    cases.push_back({"UnknownType", testing::MakeTestCamera(-1)});
    // An image area past the sensor's edge: its fit falls back to the whole sensor and logs a warning.
    Camera offTheSensor = testing::MakeTestCamera(12, {0.03, -0.01});
    offTheSensor.modelParams.sizePairs[4] = {0.05, 0.0};
    cases.push_back({"AreaOffTheSensor", offTheSensor});
    return cases;
}

class CreateFromCameraForms : public ::testing::TestWithParam<CameraCase>
{
};

TEST_P(CreateFromCameraForms, FullModelIsTheStraightforwardOne)
{
    const Camera& camera = GetParam().camera;
    const std::unique_ptr<ZuCameraModelWrapper> expected = Straightforward(camera);
    const std::unique_ptr<ZuCameraModelWrapper> actual = ZuCameraModelWrapper::CreateFromCamera(camera);
    ASSERT_EQ(actual != nullptr, expected != nullptr);
    if (actual)
    {
        EXPECT_FALSE(actual->GetModel()->IsUndistortionDeferred());
        ExpectSameBits(Read(*actual), Read(*expected), true);
    }
}

TEST_P(CreateFromCameraForms, DistortionOnlyModelHasTheStraightforwardDistortionSide)
{
    const Camera& camera = GetParam().camera;
    const std::unique_ptr<ZuCameraModelWrapper> expected = Straightforward(camera);
    const std::unique_ptr<ZuCameraModelWrapper> actual =
        ZuCameraModelWrapper::CreateFromCameraDistortionOnly(camera);
    ASSERT_EQ(actual != nullptr, expected != nullptr);
    if (actual)
    {
        ExpectSameBits(Read(*actual), Read(*expected), false);
    }
}

// A model whose fit the cache ran, and one whose fit it put back, read as one fitted for itself; the
// second costs no fit, and the lines of the state's fit ("ComputeReciprocal") are logged by the first
// alone. What building the model logs besides its fit is logged every time.
TEST_P(CreateFromCameraForms, ModelsFittedThroughTheCacheAreFreshOnes)
{
    const Camera& camera = GetParam().camera;
    std::vector<std::string> freshLines;
    std::unique_ptr<ZuCameraModelWrapper> fresh;
    {
        const zu::testing::LogCapture log;
        fresh = ZuCameraModelWrapper::CreateFromCamera(camera);
        freshLines = log.Lines();
    }
    std::vector<std::string> buildLines;
    std::copy_if(freshLines.begin(), freshLines.end(), std::back_inserter(buildLines),
                 [](const std::string& line)
                 { return line.find(" : ComputeReciprocal : ") == std::string::npos; });
    ReciprocalFitCache fits;
    for (const bool putBack : {false, true})
    {
        const char* pass = putBack ? "put back" : "fitted";
        const zu::testing::LogCapture log;
        const std::unique_ptr<ZuCameraModelWrapper> cached =
            ZuCameraModelWrapper::CreateFromCamera(camera, &fits);
        ASSERT_EQ(cached != nullptr, fresh != nullptr) << pass;
        if (cached)
        {
            ExpectSameBits(Read(*cached), Read(*fresh), true);
        }
        EXPECT_EQ(log.Lines(), putBack ? buildLines : freshLines) << pass;
    }
    EXPECT_LE(fits.FitCount(), 1u);
    if (GetParam().name == "AreaOffTheSensor")
    {
        EXPECT_NE(buildLines, freshLines);
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CreateFromCameraForms, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

} // namespace
} // namespace zu::optics
