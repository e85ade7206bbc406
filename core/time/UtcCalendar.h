#pragma once

#include <cstdint>
#include <ctime>

namespace zu::time::detail
{

// UTC breakdown of whole seconds since 1970; all fields 0 when the platform cannot
// represent the date.
std::tm BreakDownUtc(int64_t secondsSinceEpoch);

// Seconds since 1970 of a UTC calendar date and time; fields beyond their range roll
// over as the platform's UTC conversion does (31 February is 2 or 3 March).
// False when the result is not representable.
bool ComposeUtc(int32_t seconds, int32_t minutes, int32_t hours, int32_t day, int32_t month, int32_t year,
                int64_t& secondsSinceEpoch);

} // namespace zu::time::detail
