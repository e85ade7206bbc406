/*
 * A time point is one signed millisecond count since the epoch. The calendar constructor clamps
 * its fields and composes seconds through ComposeUtc. Each calendar getter breaks the whole
 * seconds down again through BreakDownUtc. ToString formats those fields and copies them into the
 * caller's buffer, cut to a fixed length. Equality and ordering compare only the millisecond
 * count.
 */
#include "time/TimePoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "time/TextCopy.h"
#include "time/UtcCalendar.h"

namespace zu::time
{

namespace
{

// Earlier years leave the calendar constructor's value at 0.
constexpr int32_t kFirstYear = 1970;
// "dd-mm-yyyy hh:mm:ss.fff" is 23 characters. The caller's buffer needs one more byte for the
// zero, and a longer year is cut off.
constexpr std::size_t kMaxTextLengthWithDate = 23;
// "hh:mm:ss.fff" is 12 characters.
constexpr std::size_t kMaxTextLengthWithoutDate = 12;
// 2^63: the first double past the int64 range.
constexpr double kInt64Limit = 9223372036854775808.0;

// Whole seconds, truncated toward zero like the millisecond arithmetic of the recorder.
int64_t WholeSeconds(int64_t milliseconds)
{
    // Example: -1500 gives -1, not -2, so a time before the epoch breaks down to the later whole
    // second.
    return milliseconds / 1000;
}

} // namespace

TimePoint::TimePoint(int64_t millisecondsSinceEpoch) : milliseconds_(millisecondsSinceEpoch) {}

TimePoint::TimePoint(int64_t milliseconds, int32_t seconds, int32_t minutes, int32_t hours, int32_t day,
                     int32_t month, int32_t year)
{
    if (year < kFirstYear)
    {
        // Returning early leaves milliseconds_ at its default of 0.
        return;
    }
    int64_t secondsSinceEpoch = 0;
    if (!detail::ComposeUtc(std::clamp(seconds, 0, 59), std::clamp(minutes, 0, 59), std::clamp(hours, 0, 23),
                            std::clamp(day, 1, 31), std::clamp(month, 1, 12), year, secondsSinceEpoch))
    {
        return;
    }
    // Dates so late that their milliseconds do not fit stay at 0 rather than overflow.
    if (secondsSinceEpoch < 0 || secondsSinceEpoch > (std::numeric_limits<int64_t>::max() - 999) / 1000)
    {
        return;
    }
    milliseconds_ = secondsSinceEpoch * 1000 + std::clamp<int64_t>(milliseconds, 0, 999);
}

const utility::TypeInfo& TimePoint::GetTypeInfo() const
{
    return utility::TypeInfoOf<ITimePoint>();
}

bool TimePoint::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Only the concrete TimePoint is accepted. Any other object returns false and leaves this
    // value unchanged.
    const auto* source = dynamic_cast<const TimePoint*>(other);
    if (source == nullptr)
    {
        return false;
    }
    milliseconds_ = source->milliseconds_;
    return true;
}

bool TimePoint::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* timePoint = dynamic_cast<const TimePoint*>(other);
    // Equal means the same millisecond count.
    return timePoint != nullptr && *this == *timePoint;
}

utility::IObject* TimePoint::NewInstance() const
{
    // The new instance holds 0, the epoch.
    return new TimePoint();
}

int64_t TimePoint::GetMillisecondsSinceEpoch() const
{
    return milliseconds_;
}

int32_t TimePoint::GetMilliseconds() const
{
    // Through seconds in double precision, as the recorder computes it; a value so large
    // that the round trip leaves the int64 range is reduced directly.
    const double roundTrip = std::trunc(static_cast<double>(milliseconds_) / 1000.0 * 1000.0);
    // Above 2^53 a double cannot hold every integer, so the round trip can give a different
    // remainder than milliseconds_ % 1000. The range check keeps the cast to int64 defined.
    if (!(roundTrip >= -kInt64Limit && roundTrip < kInt64Limit))
    {
        // C++ remainder keeps the sign, so a negative count gives a negative result, e.g. -1500
        // gives -500.
        return static_cast<int32_t>(milliseconds_ % 1000);
    }
    return static_cast<int32_t>(static_cast<int64_t>(roundTrip) % 1000);
}

int32_t TimePoint::GetSeconds() const
{
    return detail::BreakDownUtc(WholeSeconds(milliseconds_)).tm_sec;
}

int32_t TimePoint::GetMinutes() const
{
    return detail::BreakDownUtc(WholeSeconds(milliseconds_)).tm_min;
}

int32_t TimePoint::GetHours() const
{
    return detail::BreakDownUtc(WholeSeconds(milliseconds_)).tm_hour;
}

int32_t TimePoint::GetDay() const
{
    return detail::BreakDownUtc(WholeSeconds(milliseconds_)).tm_mday;
}

int32_t TimePoint::GetMonth() const
{
    // std::tm counts months from 0.
    return detail::BreakDownUtc(WholeSeconds(milliseconds_)).tm_mon + 1;
}

int32_t TimePoint::GetYear() const
{
    // std::tm counts years from 1900.
    return detail::BreakDownUtc(WholeSeconds(milliseconds_)).tm_year + 1900;
}

void TimePoint::ToString(bool withDate, char* out) const
{
    // One breakdown serves every field, but the milliseconds come from GetMilliseconds.
    const std::tm calendar = detail::BreakDownUtc(WholeSeconds(milliseconds_));
    const std::string time = fmt::format("{:02}:{:02}:{:02}.{:03}", calendar.tm_hour, calendar.tm_min,
                                         calendar.tm_sec, GetMilliseconds());
    if (!withDate)
    {
        detail::CopyText(time, out, kMaxTextLengthWithoutDate);
        return;
    }
    // Day, month, year order. The year is widened before adding 1900, so a huge tm_year cannot
    // overflow int.
    const std::string text = fmt::format("{:02}-{:02}-{:04} {}", calendar.tm_mday, calendar.tm_mon + 1,
                                         int64_t{calendar.tm_year} + 1900, time);
    detail::CopyText(text, out, kMaxTextLengthWithDate);
}

TimePoint::SystemTime TimePoint::GetTimePoint() const
{
    // Same count, as a chrono time point in milliseconds.
    return SystemTime(std::chrono::milliseconds(milliseconds_));
}

} // namespace zu::time
