#pragma once

#include "time/TimecodeRange.h"

#include <optional>
#include <string_view>

namespace zu::api
{
// The timecode range of a JSON object text with the timecode objects "start" and "end"; a missing one, or
// a member that does not convert, is 0 or false. Text after the object is ignored. Nothing when the text
// is no JSON object (the reader logs why).
std::optional<time::TimecodeRange> ReadTimecodeRangeArgument(std::string_view text);
} // namespace zu::api
