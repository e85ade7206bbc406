/*
 * Converts between seconds since 1970 and UTC calendar fields with the POSIX gmtime_r and timegm
 * calls, reporting failure by a zeroed tm or a false return.
 */
#include "time/UtcCalendar.h"

#include <cerrno>

namespace zu::time::detail
{

std::tm BreakDownUtc(int64_t secondsSinceEpoch)
{
    std::tm calendar{};
    const auto seconds = static_cast<std::time_t>(secondsSinceEpoch);
    if (gmtime_r(&seconds, &calendar) == nullptr)
    {
        // The zeroed tm is the failure value that callers see.
        return std::tm{};
    }
    return calendar;
}

bool ComposeUtc(int32_t seconds, int32_t minutes, int32_t hours, int32_t day, int32_t month, int32_t year,
                int64_t& secondsSinceEpoch)
{
    std::tm calendar{};
    calendar.tm_sec = seconds;
    calendar.tm_min = minutes;
    calendar.tm_hour = hours;
    calendar.tm_mday = day;
    // tm counts months from 0 and years from 1900, so month and year are shifted.
    calendar.tm_mon = month - 1;
    // Years near the top of the int range cannot be shifted to the tm base.
    if (year < INT32_MIN + 1900)
    {
        return false;
    }
    calendar.tm_year = year - 1900;

    // timegm returns -1 both for one second before 1970 and on failure, so clearing errno first
    // tells the two apart.
    errno = 0;
    const std::time_t result = timegm(&calendar);
    if (result == static_cast<std::time_t>(-1) && errno != 0)
    {
        return false;
    }
    secondsSinceEpoch = static_cast<int64_t>(result);
    return true;
}

} // namespace zu::time::detail
