#pragma once

#include <string_view>

#include "time/TimePoint.h"

namespace zu::time
{

// Reads a UTC time text of the form "2024-03-05T07:08:09.045Z" (up to three decimals
// of seconds). A text that does not match gives time point 0, never a partial value.
TimePoint ParseTimePoint(std::string_view text);

} // namespace zu::time
