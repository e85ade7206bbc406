// The factory's model building, linked against the lens library alone: the module builds its models
// without the core (the wrapping is the optics layer's, tested in core/tests/optics).
#include "CameraModelFactory.h"

#include "log/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zu::factory::testing
{
namespace
{

using ::testing::ElementsAreArray;
using zu::utility::geometry::ZuCameraModelParams;

// The shared test support brings the core with it, so these tests keep the factory's log lines
// themselves.
class LineRecorder final : public zu::log::MessageHandler
{
public:
    // Each routed line must be an Error from the "CameraModelFactory" context, so a line at any
    // other level or from any other context fails the test that logged it. The lock keeps Handle
    // and Messages from touching the vector at the same time.
    void Handle(zu::log::Level level, std::string_view context, std::string_view message) override
    {
        const std::lock_guard lock(mutex_);
        EXPECT_EQ(level, zu::log::Level::Error);
        EXPECT_EQ(context, "CameraModelFactory");
        messages_.emplace_back(message);
    }

    std::vector<std::string> Messages() const
    {
        const std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};

// The factory logs this as the second line after every refusal listed in TypeCases, so each
// failing case expects exactly two lines.
const char kWrappedFailed[] = "Wrapped camera model construction failed!";

// Splices the refused class into the fixed sentence; for example, "ZuOpencvLensDistortion" gives
// "... a class ZuOpencvLensDistortion camera model is not available ...".
std::string RefusedClass(const std::string& name)
{
    return "The number of parameters to instantiate a class " + name +
           " camera model is not available in the current SDK implementation";
}

struct TypeCase
{
    int type;
    // Empty when the factory builds the type.
    std::vector<std::string> errors;
};

// Types -1, 13 and 14 are unknown. Types 1, 3, 7, 8 and 9 are refused by class name. Types 0, 2,
// 4, 5, 6, 10, 11 and 12 are built. Every failing case expects its cause first and kWrappedFailed
// second, in that order.
std::vector<TypeCase> TypeCases()
{
    const std::vector<std::string> unknown{"Unknown distortion type!", kWrappedFailed};
    auto refused = [](const std::string& name) {
        return std::vector<std::string>{RefusedClass(name), kWrappedFailed};
    };
    return {{-1, unknown},
            {0, {}},
            {1, refused("ZuOpencvLensDistortion")},
            {2, {}},
            {3, refused("ZuAnamorphicLensDistortionDegree6")},
            {4, {}},
            {5, {}},
            {6, {}},
            {7, refused("ZuAnamorphicLensDistortionDegree4")},
            {8, refused("ZuDistortPixelAnamorphicDegree4")},
            {9, refused("ZuDistortPixelAnamorphicDegree6")},
            {10, {}},
            {11, {}},
            {12, {}},
            {13, unknown},
            {14, unknown}};
}

class FactoryTypes : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(FactoryTypes, BuildsTheFittingClassesAndLogsTheRefusals)
{
    const TypeCase& expected = GetParam();
    ZuCameraModelParams record;
    record.distortionType = expected.type;
    record.resolution = {1920, 1080};
    const auto recorder = std::make_shared<LineRecorder>();
    std::shared_ptr<ZuCameraModel> model;
    {
        // The handler is installed only inside these braces, so Messages sees the lines logged by
        // Create and nothing logged afterwards.
        const zu::log::ScopedMessageHandler scope(recorder);
        model = CameraModelFactory::Create(record);
    }

    EXPECT_THAT(recorder->Messages(), ElementsAreArray(expected.errors));
    // A built model must report the requested type and the integer resolution as doubles (1920.0,
    // 1080.0).
    if (expected.errors.empty())
    {
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetDistortionType(), expected.type);
        EXPECT_EQ(model->GetResolution(), Eigen::Vector2d(1920.0, 1080.0));
    }
    else
    {
        EXPECT_EQ(model, nullptr);
    }
}

// Type -1 is named "None" and the others "Type<n>", because a minus sign is not allowed in a gtest
// parameter name.
INSTANTIATE_TEST_SUITE_P(AllTypes, FactoryTypes, ::testing::ValuesIn(TypeCases()),
                         [](const ::testing::TestParamInfo<TypeCase>& info)
                         {
                             const int type = info.param.type;
                             return type < 0 ? std::string("None") : "Type" + std::to_string(type);
                         });

} // namespace
} // namespace zu::factory::testing
