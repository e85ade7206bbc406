#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

#include "zu/time/ITimePoint.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"

namespace zu::time
{

// Milliseconds since 1970-01-01 00:00:00 UTC.
class TimePoint : public utility::SharedImplementation<ITimePoint>
{
public:
    using SystemTime = std::chrono::sys_time<std::chrono::milliseconds>;

    TimePoint() = default;
    explicit TimePoint(int64_t millisecondsSinceEpoch);
    // A UTC date and time. Each field is clamped to its range (milliseconds 0-999, seconds
    // and minutes 0-59, hours 0-23, day 1-31, month 1-12); a day past the month's end
    // rolls into the next month. A year before 1970, or a date too late to count in
    // milliseconds, gives time point 0.
    TimePoint(int64_t milliseconds, int32_t seconds, int32_t minutes, int32_t hours, int32_t day,
              int32_t month, int32_t year);
    TimePoint(const TimePoint&) = default;
    TimePoint& operator=(const TimePoint&) = default;

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    int64_t GetMillisecondsSinceEpoch() const override;
    int32_t GetMilliseconds() const override;
    int32_t GetSeconds() const override;
    int32_t GetMinutes() const override;
    int32_t GetHours() const override;
    int32_t GetDay() const override;
    int32_t GetMonth() const override;
    int32_t GetYear() const override;
    void ToString(bool withDate, char* out) const override;

    SystemTime GetTimePoint() const;

    friend bool operator==(const TimePoint& left, const TimePoint& right)
    {
        return left.milliseconds_ == right.milliseconds_;
    }
    friend std::strong_ordering operator<=>(const TimePoint& left, const TimePoint& right)
    {
        return left.milliseconds_ <=> right.milliseconds_;
    }

private:
    int64_t milliseconds_ = 0;
};

} // namespace zu::time

ZU_DEFINE_TYPE_NAME(zu::time::TimePoint, "zu::time::TimePoint");
