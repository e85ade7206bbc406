/*
 * Tests CameraModelWrapperFactory against CameraModelFactory: a type the factory builds must come
 * back wrapped as that type, and a refused type must give null plus the wrapper factory's own log
 * line. A seeded wrapper must reflect each field of its record. Further cases cover the
 * reference-sensor fallback, unseeded wrappers that can be invalid, retargeted copies that leave
 * their source unchanged, and retargeting a model with no known type. Log output is captured with
 * LogRecorder and compared message by message.
 */
#include "optics/CameraModelWrapperFactory.h"

#include "CameraModelFactory.h"
#include "FactoryTestSupport.h"
#include "ZuOpencvLensDistortion.h"

#include "optics/ZuCameraModelWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zu::factory::testing
{
namespace
{

using ::testing::ElementsAreArray;
using zu::utility::geometry::ZuCameraModelParams;

// Logged when the wrapped model fails to build but a wrapper object is still returned, as on the
// unseeded path.
const char kWrappedFailed[] = "Wrapped camera model construction failed!";
const char kNoWrapper[] = "Cannot create a valid camera model wrapper.";

// Every type the factory builds is wrapped as that type; on every type it refuses, the wrapper factory
// logs the factory's lines and then its own, and answers null.
TEST(CameraModelWrapperFactory, WrapsWhatTheFactoryBuildsAndAddsItsLineOnARefusal)
{
    // Each type is first run through CameraModelFactory alone, so that its success and its log
    // lines become the expectation for the wrapper factory.
    for (int type = -1; type <= 14; ++type)
    {
        std::vector<std::string> expected;
        bool built = false;
        {
            const LogRecorder factoryLog;
            built = CameraModelFactory::Create(MakeRecord(type)) != nullptr;
            expected = factoryLog.Messages();
        }
        const LogRecorder recorder;
        const std::unique_ptr<ZuCameraModelWrapper> wrapper =
            CameraModelWrapperFactory::CreateWrapper(MakeRecord(type));
        if (built)
        {
            ASSERT_NE(wrapper, nullptr) << type;
            // IsOfType must be true for the built type and false for every other type in the same
            // range.
            for (int other = -1; other <= 14; ++other)
            {
                EXPECT_EQ(wrapper->IsOfType(other), other == type) << type << " " << other;
            }
        }
        else
        {
            EXPECT_EQ(wrapper, nullptr) << type;
            expected.push_back(kNoWrapper);
        }
        EXPECT_THAT(recorder.Messages(), ElementsAreArray(expected)) << type;
        for (const LogLine& line : recorder.Lines())
        {
            EXPECT_EQ(line.level, zu::log::Level::Error);
            EXPECT_EQ(line.context, "CameraModelFactory");
        }
    }
}

TEST(CameraModelWrapperFactory, SeedsTheModelFromTheRecord)
{
    const ZuCameraModelParams record = MakeRecord(6);
    const auto wrapper = CameraModelWrapperFactory::CreateWrapper(record);
    ASSERT_NE(wrapper, nullptr);

    EXPECT_EQ(wrapper->GetSensorSize(), record.sizePairs[0]);
    EXPECT_EQ(wrapper->GetSecondaryAreaSize(), record.sizePairs[1]);
    EXPECT_EQ(wrapper->GetSecondaryAreaOffset(), record.sizePairs[2]);
    EXPECT_EQ(wrapper->GetImageAreaSize(), record.sizePairs[3]);
    EXPECT_EQ(wrapper->GetImageAreaOffset(), record.sizePairs[4]);
    EXPECT_EQ(wrapper->GetReferenceSensorSize(), record.sizePairs[5]);
    EXPECT_EQ(wrapper->GetSqueezeType(), 0);
    EXPECT_FALSE(wrapper->GetSqueezeApplied());
    // With one lens sample, zoom, focus and iris are all fixed, and each range is that single
    // value at both ends.
    EXPECT_TRUE(wrapper->IsZoomFixed() && wrapper->IsFocusFixed() && wrapper->IsIrisFixed());
    EXPECT_EQ(wrapper->GetZoomValueRange(), Eigen::Vector2d(35.0, 35.0));
    EXPECT_EQ(wrapper->GetFocusValueRange(), Eigen::Vector2d(2.5, 2.5));
    EXPECT_EQ(wrapper->GetIrisValueRange(), Eigen::Vector2d(2.8, 2.8));
    // Focus and iris are fixed, so the model keeps 0 in their place.
    EXPECT_EQ(wrapper->GetLensKeyX(), 0.25);
    EXPECT_EQ(wrapper->GetLensKeyY(), 0.0);
    EXPECT_EQ(wrapper->GetLensKeyExtra(), 0.0);
    EXPECT_TRUE(wrapper->GetTransform() == record.transform);

    const std::vector<double> parameters = wrapper->GetDistortParameters();
    // A type-6 model keeps ten of the record's sixteen parameters.
    ASSERT_EQ(parameters.size(), 10U);
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        // Focal values pass through the field-of-view interpolation.
        EXPECT_NEAR(parameters[i], record.parameters[i], 1e-12) << i;
    }
}

class ReferenceFallback : public ::testing::TestWithParam<double>
{
};

TEST_P(ReferenceFallback, UsesTheSensorSizeForANonPositiveReferenceWidth)
{
    ZuCameraModelParams record = MakeRecord(12);
    // Only the width decides the fallback: when it is 0 or negative, the whole pair, height 0.02
    // included, is replaced by the sensor size.
    record.sizePairs[5] = {GetParam(), 0.02};
    const auto wrapper = CameraModelWrapperFactory::CreateWrapper(record);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetReferenceSensorSize(), record.sizePairs[0]);
}

INSTANTIATE_TEST_SUITE_P(Widths, ReferenceFallback, ::testing::Values(0.0, -0.01));

TEST(CameraModelWrapperFactory, UnseededWrapperMayBeEmptyAndLogsNoWrapperLine)
{
    LogRecorder recorder;
    // The factory refuses type 13, yet the unseeded path still returns an invalid wrapper. It logs
    // the factory's line and kWrappedFailed, but not kNoWrapper.
    const auto empty = CameraModelWrapperFactory::CreateUnseededWrapper(MakeRecord(13));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->IsValid());
    EXPECT_THAT(recorder.Messages(), ElementsAreArray({"Unknown distortion type!", kWrappedFailed}));

    const auto unseeded = CameraModelWrapperFactory::CreateUnseededWrapper(MakeRecord(0));
    ASSERT_TRUE(unseeded->IsValid());
    // An unseeded model has had no lens samples added, so its sample count is zero.
    EXPECT_EQ(unseeded->GetModel()->GetSampleCount(), 0U);
}

TEST(CameraModelWrapperFactory, RetargetedWrapperIsAClone)
{
    const auto source = CameraModelWrapperFactory::CreateWrapper(MakeRecord(6));
    ASSERT_NE(source, nullptr);
    const auto before = source->ToCamera();

    const auto retargeted =
        CameraModelWrapperFactory::CreateRetargetedWrapper(*source, {24.0, 13.5}, {0.0, 0.0}, 1280, 720);
    ASSERT_NE(retargeted, nullptr);

    // The source's camera must be unchanged, so the retarget works on a copy.
    EXPECT_TRUE(source->ToCamera() == before);
    EXPECT_EQ(retargeted->GetSensorSizeMm(), Eigen::Vector2d(24.0, 13.5));
    EXPECT_EQ(retargeted->GetResolutionPixels(), Eigen::Vector2i(1280, 720));
    // The focal length in millimetres stays, so its share of the narrower sensor grows.
    EXPECT_NEAR(retargeted->GetFocal().x(), 0.9 * 36.0 / 24.0, 1e-9);
    // The secondary area and the transform carry over from the source unchanged.
    EXPECT_EQ(retargeted->GetSecondaryAreaSize(), source->GetSecondaryAreaSize());
    EXPECT_TRUE(retargeted->GetTransform() == source->GetTransform());
}

TEST(CameraModelWrapperFactory, RetargetedWrapperOfAnUntypedModelIsNull)
{
    class UntypedModel : public ZuOpencvLensDistortion
    {
    public:
        // The base constructor sets a type; overwriting distortionType_ with -1 afterwards leaves
        // a model of no known type, which WrapModel accepts and CreateRetargetedWrapper refuses.
        UntypedModel() : ZuOpencvLensDistortion(0, 0, Eigen::Vector2i(1920, 1080)) { distortionType_ = -1; }
    };
    auto wrapper = CameraModelWrapperFactory::WrapModel(std::make_shared<UntypedModel>());
    EXPECT_EQ(wrapper->GetDistortionType(), -1);
    EXPECT_EQ(
        CameraModelWrapperFactory::CreateRetargetedWrapper(*wrapper, {36.0, 24.0}, {0.0, 0.0}, 1920, 1080),
        nullptr);
}

} // namespace
} // namespace zu::factory::testing
