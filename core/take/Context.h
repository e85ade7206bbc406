#pragma once

#include <cstdint>
#include <optional>

#include "time/TimePointRange.h"
#include "time/TimecodeRange.h"
#include "zu/take/IContext.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"

namespace zu::dlvo::take
{

// What the export retargets every camera sample to; stored as a byte and set unchecked. Unchanged and
// every value above SecondSampleArea leave the camera as recorded.
enum class RetargetMode : uint8_t
{
    ContextValues = 0,
    Unchanged = 1,
    FirstSampleArea = 2,
    SecondSampleArea = 3,
};

// The export context value. A range, once set, stays until the context is overwritten by a copy of a
// context without it.
class Context : public utility::SharedImplementation<IContext>
{
public:
    Context() = default;
    Context(const Context&) = default;
    Context(Context&&) = default;
    Context& operator=(const Context&) = default;
    Context& operator=(Context&&) = default;

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    double GetRetargetSensorWidth() const override;
    double GetRetargetSensorHeight() const override;
    double GetRetargetFilmOffsetX() const override;
    double GetRetargetFilmOffsetY() const override;
    uint8_t GetRetargetMode() const override;

    void SetRetargetSensorSize(double width, double height) override;
    void SetRetargetSensorWidth(double width) override;
    void SetRetargetSensorHeight(double height) override;
    void SetRetargetFilmOffset(double x, double y) override;
    void SetRetargetFilmOffsetX(double x) override;
    void SetRetargetFilmOffsetY(double y) override;
    void SetRetargetMode(uint8_t mode) override;

    const time::TimecodeRange* GetTimecodeRange() const override;
    time::TimecodeRange* GetTimecodeRange() override;
    const time::TimePointRange* GetTimePointRange() const override;
    time::TimePointRange* GetTimePointRange() override;

    void SetTimecodeRange(const time::ITimecodeRange* range) override;
    void SetTimePointRange(const time::ITimePointRange* range) override;

    friend bool operator==(const Context& left, const Context& right);

private:
    double sensorWidth_ = 0.0;
    double sensorHeight_ = 0.0;
    double filmOffsetX_ = 0.0;
    double filmOffsetY_ = 0.0;
    uint8_t mode_ = static_cast<uint8_t>(RetargetMode::FirstSampleArea);
    std::optional<time::TimecodeRange> timecodeRange_;
    std::optional<time::TimePointRange> timePointRange_;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::Context, "zu::dlvo::take::Context");
