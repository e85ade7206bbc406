#pragma once

#include "time/TimePoint.h"
#include "time/TimePointRange.h"
#include "time/Timecode.h"
#include "time/TimecodeRange.h"
#include "json/JsonStreamWriter.h"

#include <string>
#include <string_view>

// The JSON forms of the time types in the facade's answers.
namespace zu::api
{
// "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC; before 1970 the milliseconds count forward from the second below.
std::string FormatTimePoint(const time::TimePoint& timePoint);

// The time text as a JSON string.
void WriteTimePointJson(json::JsonStreamWriter& writer, const time::TimePoint& timePoint);
// {"start": time text, "end": time text}.
void WriteTimePointRangeJson(json::JsonStreamWriter& writer, const time::TimePointRange& range);
void WriteTimePointRangeJson(json::JsonStreamWriter& writer, std::string_view name,
                             const time::TimePointRange& range);

// {"hours", "minutes", "seconds", "frames", "field" (0 unless interlaced), "is_drop_frame",
// "is_interlaced"}.
void WriteTimecodeJson(json::JsonStreamWriter& writer, const time::Timecode& timecode);
void WriteTimecodeJson(json::JsonStreamWriter& writer, std::string_view name, const time::Timecode& timecode);
// {"start": timecode object, "end": timecode object}.
void WriteTimecodeRangeJson(json::JsonStreamWriter& writer, const time::TimecodeRange& range);
void WriteTimecodeRangeJson(json::JsonStreamWriter& writer, std::string_view name,
                            const time::TimecodeRange& range);
} // namespace zu::api
