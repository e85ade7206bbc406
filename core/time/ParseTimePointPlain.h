#pragma once

#include "time/TimePoint.h"

#include <optional>
#include <string_view>

namespace zu::time
{

// The time point of a text in the plain form "YYYY-MM-DDThh:mm:ssZ" or "YYYY-MM-DDThh:mm:ss.fffZ" (every
// field with all its digits, a valid calendar date, hours to 23, minutes and seconds to 59), anything after
// the "Z" ignored, read without a stream; empty for every other text, which the date library reads then.
std::optional<TimePoint> ParsePlainTimePoint(std::string_view text);

} // namespace zu::time
