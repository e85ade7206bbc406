#pragma once

#include <cstdint>

#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::time
{

// A point in time: milliseconds since 1970-01-01 00:00:00 UTC. The calendar getters give
// its UTC breakdown.
class ZU_INTERFACE ITimePoint : public utility::IObject
{
public:
    virtual int64_t GetMillisecondsSinceEpoch() const = 0;
    // Milliseconds within the second, 0-999.
    virtual int32_t GetMilliseconds() const = 0;
    virtual int32_t GetSeconds() const = 0;
    virtual int32_t GetMinutes() const = 0;
    virtual int32_t GetHours() const = 0;
    // Day of the month, 1-31.
    virtual int32_t GetDay() const = 0;
    // Month, 1-12.
    virtual int32_t GetMonth() const = 0;
    // Year in full, for example 2024.
    virtual int32_t GetYear() const = 0;
    // "05-03-2024 07:08:09.045" with the date, "07:08:09.045" without, into out, which must
    // hold 24 bytes with the date and 13 without.
    virtual void ToString(bool withDate, char* out) const = 0;

protected:
    ITimePoint() = default;
    ITimePoint(const ITimePoint&) = default;
    ITimePoint& operator=(const ITimePoint&) = default;
    ~ITimePoint() = default;
};

} // namespace zu::time

ZU_DEFINE_TYPE_NAME(zu::time::ITimePoint, "zu::time::TimePoint");
