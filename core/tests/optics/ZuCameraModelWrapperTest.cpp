/*
 * Tests ZuCameraModelWrapper, which turns camera records or model parameters into a camera model
 * and converts it back into a camera, an optical-parameters packet and millimetre-based queries.
 * Most cases start from MakeTestCamera. Some build through CreateFromCamera with the whole camera,
 * and others through the factory's CreateWrapper with only modelParams, and the results of the two
 * paths differ where lens keys are compared. A LogRecorder created just before a call captures the
 * lines that the test compares exactly.
 */
#include "optics/ZuCameraModelWrapper.h"

#include "OpticsTestSupport.h"
#include "TestCameras.h"
#include "optics/CameraModelWrapperFactory.h"

#include "io/packets/ZuDataStreamOpticalParameters.h"

#include "ZuOpencvLensDistortion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace zu::optics::testing
{
namespace
{

using ::testing::ElementsAre;
using Vector2d = Eigen::Vector2d;

// Joins each record's context and message with " : " so that a whole log can be matched in order
// with ElementsAre. An empty record list gives an empty vector.
std::vector<std::string> Messages(const std::vector<LogLine>& lines)
{
    std::vector<std::string> messages;
    for (const LogLine& line : lines)
    {
        messages.push_back(line.context + " : " + line.message);
    }
    return messages;
}

// Builds from the test camera's model parameters alone, so the camera's optical and lens-encoder
// fields play no part.
std::unique_ptr<ZuCameraModelWrapper> SeededWrapper(int type, std::initializer_list<double> coefficients = {})
{
    return CameraModelWrapperFactory::CreateWrapper(MakeTestCamera(type, coefficients).modelParams);
}

// Distortion type 13 has no model class. The wrapper must be null, and exactly four lines must be
// logged, running from the innermost factory failure out to the wrapper.
TEST(ZuCameraModelWrapper, CameraWithoutClassGivesNullAfterFourLines)
{
    LogRecorder recorder;
    EXPECT_EQ(ZuCameraModelWrapper::CreateFromCamera(MakeTestCamera(13)), nullptr);
    EXPECT_THAT(Messages(recorder.Records()),
                ElementsAre("CameraModelFactory : Unknown distortion type!",
                            "CameraModelFactory : Wrapped camera model construction failed!",
                            "CameraModelFactory : Cannot create a valid camera model wrapper.",
                            "ZuCameraModelWrapper : Camera model creation failed!"));
    for (const LogLine& line : recorder.Records())
    {
        EXPECT_EQ(line.level, zu::log::Level::Error);
    }
}

TEST(ZuCameraModelWrapper, FovCameraRoundTripsThroughTheWrapper)
{
    const auto camera = MakeTestCamera(0);
    const auto wrapper = ZuCameraModelWrapper::CreateFromCamera(camera);
    ASSERT_NE(wrapper, nullptr);
    const auto back = wrapper->ToCamera();

    EXPECT_THAT(back.optical.sensorSizeInMM, ElementsAre(36.0, 24.0));
    EXPECT_EQ(back.modelParams.sizePairs[0], camera.modelParams.sizePairs[0]);
    EXPECT_EQ(back.modelParams.resolution, camera.modelParams.resolution);
    EXPECT_EQ(back.modelParams.distortionType, 0);
    // Type 0 seeded without coefficients holds focal and centre in slots 0 to 3 and zeros after
    // them, so all 16 slots must come back within 1e-12.
    for (int i = 0; i < 16; ++i)
    {
        // Seeded values pass through the field-of-view interpolation and the retarget.
        EXPECT_NEAR(back.modelParams.parameters[i], camera.modelParams.parameters[i], 1e-12) << i;
    }
    EXPECT_TRUE(back.transform == camera.transform);
    EXPECT_TRUE(back.modelParams.transform == camera.transform);
    // These are compared with the wrapper's own getters rather than with fixed numbers, so they
    // check the copy into the optical block.
    EXPECT_EQ(back.optical.left, wrapper->GetWindowMin().x());
    EXPECT_EQ(back.optical.bottom, wrapper->GetWindowMax().y());
    EXPECT_EQ(back.optical.projectionCenterInNDC[0], wrapper->GetCentre().x());
    // The retarget values come back in millimetres: the second size pair, 0.030 x 0.020 m, gives
    // 30 x 20, and the third, 0.001 and -0.002 m, gives 1 and -2.
    EXPECT_THAT(back.optical.retargetSensorSizeA, ElementsAre(30.0, 20.0));
    EXPECT_THAT(back.optical.retargetFilmOffsetA, ElementsAre(1.0, -2.0));
}

// With type 6 only zoom keeps its normalized key, 0.25. Focus and iris read 0 but keep their
// mapped 2.5 and 2.8, so in lensValues the 0.4 and 0.7 become 0.
TEST(ZuCameraModelWrapper, FixedFocusAndIrisKeepOnlyTheirMappedValues)
{
    const auto seeded = SeededWrapper(6);
    ASSERT_NE(seeded, nullptr);
    EXPECT_EQ(seeded->GetLensKeyX(), 0.25);
    EXPECT_EQ(seeded->GetLensKeyY(), 0.0);
    EXPECT_EQ(seeded->GetLensKeyExtra(), 0.0);
    const auto camera = seeded->ToCamera();
    EXPECT_EQ(camera.lensEncoder.zoom.normalized, 0.25);
    EXPECT_EQ(camera.lensEncoder.focus.normalized, 0.0);
    EXPECT_EQ(camera.lensEncoder.iris.normalized, 0.0);
    EXPECT_EQ(camera.lensEncoder.focus.mappedValue, 2.5);
    EXPECT_EQ(camera.lensEncoder.iris.mappedValue, 2.8);
    EXPECT_THAT(camera.modelParams.lensValues, ElementsAre(35.0, 0.25, 2.5, 0.0, 2.8, 0.0));

    // The retarget of a camera resets the key: zoom goes to 0 as well.
    const auto fromCamera = ZuCameraModelWrapper::CreateFromCamera(MakeTestCamera(6));
    ASSERT_NE(fromCamera, nullptr);
    // Built from the whole camera, zoom's normalized key reads 0 as well, while its mapped 35.0
    // survives.
    EXPECT_EQ(fromCamera->ToCamera().lensEncoder.zoom.normalized, 0.0);
    EXPECT_EQ(fromCamera->ToCamera().lensEncoder.zoom.mappedValue, 35.0);
}

TEST(ZuCameraModelWrapper, TooManyParametersAreCutShortWithOneError)
{
    // A default OpenCV model of type 0 exposes 17 distortion parameters, one more than the 16
    // slots checked in the camera record.
    auto model = std::make_shared<ZuOpencvLensDistortion>(0, 0, Eigen::Vector2i(1920, 1080));
    const std::vector<double> parameters = model->GetDistortParameters();
    ASSERT_EQ(parameters.size(), 17U);
    const auto wrapper = CameraModelWrapperFactory::WrapModel(std::move(model));

    LogRecorder recorder;
    zu::utility::geometry::Camera camera;
    // The conversion must not throw. It logs one error and still copies the first 16 parameters in
    // order.
    EXPECT_NO_THROW(camera = wrapper->ToCamera());
    EXPECT_THAT(
        Messages(recorder.Records()),
        ElementsAre("ZuCameraModelWrapper : Conversion not supported: too many distortion parameters!"));
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(camera.modelParams.parameters[i], parameters[i]) << i;
    }
    // This wrapper returns false when it is set from type 1 parameters.
    EXPECT_FALSE(wrapper->SetFromParams(MakeTestCamera(1).modelParams));
}

TEST(ZuCameraModelWrapper, OpticalParametersCarryEffectiveMillimetres)
{
    const auto wrapper = SeededWrapper(6, {-0.05});
    ASSERT_NE(wrapper, nullptr);
    // Squeeze type 1, once applied, scales vertical millimetre values by 1.33333333. For example
    // 0.024 m becomes 1000 x 0.024 x 1.33333333, about 32 mm, while the width stays 36.
    wrapper->SetSqueezeType(1);
    wrapper->SetSqueezeApplied(true);
    const auto packet = wrapper->ToOpticalParameters();
    const OpticalParametersPacket& record = packet->GetData();

    EXPECT_EQ(record.sensorSize[0], 36.0);
    EXPECT_EQ(record.sensorSize[1], 1000.0 * (0.024 * 1.33333333));
    EXPECT_EQ(record.retargetSensorSizeA[1], 1000.0 * (0.020 * 1.33333333));
    // The film offset is stored as a float, so the expected value is narrowed the same way before
    // comparing.
    EXPECT_EQ(record.retargetFilmOffsetA[1], static_cast<float>(1000.0 * (-0.002 * 1.33333333)));
    // The reference size is written as stored.
    EXPECT_THAT(record.sixthSizePair, ElementsAre(36.0F, 24.0F));
    // The aspect ratio is pixel width over pixel height, 1920 / 1080.
    EXPECT_EQ(record.aspectRatio, 1920.0 / 1080.0);
    EXPECT_EQ(record.distortionType, 6);
    EXPECT_EQ(record.parameters[4], wrapper->GetDistortParameters()[4]);
    EXPECT_EQ(record.frustumTop, wrapper->GetWindowMin().y());
    EXPECT_EQ(record.frustumRight, wrapper->GetWindowMax().x());
}

// A pixel height of 0 makes the aspect ratio 1920 / 0. The test expects infinity in the packet,
// with no failure on the way.
TEST(ZuCameraModelWrapper, OpticalParametersAtZeroHeightKeepTheUncheckedAspect)
{
    auto camera = MakeTestCamera(6);
    camera.modelParams.resolution = {1920, 0};
    const auto wrapper = CameraModelWrapperFactory::CreateWrapper(camera.modelParams);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(std::isinf(wrapper->ToOpticalParameters()->GetData().aspectRatio));
}

TEST(ZuCameraModelWrapper, ForwardersAnswerInMillimetresAndTheCatalogue)
{
    const auto wrapper = SeededWrapper(6);
    ASSERT_NE(wrapper, nullptr);
    // Millimetres are metres times 1000: sizePairs[0] gives 36 x 24, the centre 0.5 of 36 gives
    // 18, and a focal of 0.9 of the width gives 32.4.
    EXPECT_EQ(wrapper->GetSensorSizeMm(), Vector2d(36.0, 24.0));
    EXPECT_EQ(wrapper->GetSecondaryAreaOffsetMm(), Vector2d(1.0, -2.0));
    EXPECT_NEAR(wrapper->GetCentreMm().x(), 18.0, 1e-12);
    EXPECT_NEAR(wrapper->GetFocalLengthFromParametersMm().x(), 0.9 * 36.0, 1e-9);
    // Type 6 has 10 parameters, so index 10 lies one past the end and reports the out-of-bounds
    // name.
    EXPECT_EQ(wrapper->GetParameterCount(), 10);
    EXPECT_EQ(wrapper->GetParameterName(4), "K1");
    EXPECT_EQ(wrapper->GetParameterName(10), "Out of bounds");
    EXPECT_EQ(wrapper->GetCoarseMapSize(), 32);
    EXPECT_EQ(wrapper->GetResolution(), Vector2d(1920.0, 1080.0));

    // Squeeze types 0 and 4 both leave the factor at 1.
    for (const int type : {0, 4})
    {
        wrapper->SetSqueezeType(type);
        EXPECT_EQ(wrapper->GetSqueezeFactor(), 1.0) << type;
    }
    wrapper->SetFocal({1.0, 1.5});
    wrapper->SetCentre({0.52, 0.48});
    EXPECT_EQ(wrapper->GetFocal(), Vector2d(1.0, 1.5));
    EXPECT_EQ(wrapper->GetCentre(), Vector2d(0.52, 0.48));
}

TEST(ZuCameraModelWrapper, MoveLeavesAnEmptyWrapperAndCloneIsIndependent)
{
    auto source = SeededWrapper(12, {0.02});
    ASSERT_NE(source, nullptr);
    // The clone must be independent: changing its focal and secondary area leaves the source at
    // 0.9 and at 0.030 x 0.020.
    const auto clone = source->Clone();
    clone->SetFocal({1.2, 2.0});
    clone->SetSecondaryAreaSize({0.01, 0.01});
    EXPECT_NEAR(source->GetFocal().x(), 0.9, 1e-12);
    EXPECT_EQ(source->GetSecondaryAreaSize(), Vector2d(0.030, 0.020));
    EXPECT_TRUE(clone->GetTransform() == source->GetTransform());

    // A moved-from wrapper becomes invalid, with a default transform and no type. Move assignment
    // into a wrapper built from nullptr behaves the same way.
    ZuCameraModelWrapper moved(std::move(*source));
    EXPECT_TRUE(moved.IsValid());
    EXPECT_FALSE(source->IsValid());
    EXPECT_TRUE(source->GetTransform() == zu::utility::geometry::Transform{});
    EXPECT_FALSE(source->IsOfType(12));

    ZuCameraModelWrapper assigned(nullptr);
    assigned = std::move(moved);
    EXPECT_TRUE(assigned.IsOfType(12));
    EXPECT_FALSE(moved.IsValid());
}

TEST(ZuCameraModelWrapper, UntypedModelIsNotRetargeted)
{
    class UntypedModel : public ZuOpencvLensDistortion
    {
    public:
        // A distortion type of -1 marks the model as untyped, and retargeting must refuse it.
        UntypedModel() : ZuOpencvLensDistortion(0, 0, Eigen::Vector2i(640, 480)) { distortionType_ = -1; }
    };
    const auto wrapper = CameraModelWrapperFactory::WrapModel(std::make_shared<UntypedModel>());
    LogRecorder recorder;
    // The request is refused. The resolution stays 640 x 480 and one line is logged.
    wrapper->UpdateSensorSizeOffsetResolution({24.0, 16.0}, {0.0, 0.0}, 1280, 720);
    EXPECT_EQ(wrapper->GetResolutionPixels(), Eigen::Vector2i(640, 480));
    EXPECT_THAT(Messages(recorder.Records()),
                ElementsAre("ZuCameraModelWrapper : Cannot update, distortion type is unknown."));
}

TEST(ZuCameraModelWrapper, RetargetKeepsTheFocalLengthInMillimetres)
{
    const auto wrapper = SeededWrapper(12, {0.02});
    ASSERT_NE(wrapper, nullptr);
    // The retarget keeps the focal length in millimetres. 0.9 x 36 = 32.4 mm, so on the new 24 mm
    // width the normalized focal becomes 32.4 / 24 = 1.35.
    wrapper->UpdateSensorSizeOffsetResolution({24.0, 13.5}, {1.2, 0.0}, 1280, 720);
    EXPECT_EQ(wrapper->GetSensorSizeMm(), Vector2d(24.0, 13.5));
    EXPECT_EQ(wrapper->GetResolutionPixels(), Eigen::Vector2i(1280, 720));
    EXPECT_NEAR(wrapper->GetFocal().x() * 24.0, 0.9 * 36.0, 1e-9);
    // The optical axis stays where it was on the sensor, 1.2 mm from the new centre.
    EXPECT_NEAR((wrapper->GetCentre().x() - 0.5) * 24.0, -1.2, 1e-9);
}

} // namespace
} // namespace zu::optics::testing
