/*
 * Formats the time types for the facade's answers. A time point becomes a UTC text built from
 * floor-divided seconds and gmtime_r. A time point range wraps two such texts, and a timecode
 * becomes an object of its parts. Each overload that takes a name writes that key first and then
 * delegates to the unnamed form, so a value can be placed either as a member or on its own.
 */
#include "TimeJson.h"

#include <fmt/format.h>

#include <ctime>

namespace zu::api
{
namespace
{
constexpr std::int64_t kMillisecondsPerSecond = 1000;

// Floor division, so that a negative remainder borrows one second.
std::int64_t FloorSeconds(std::int64_t milliseconds)
{
    // Example: -1500 ms gives -1 by truncating division and a remainder of -500, so the result is
    // -2. An input of 1500 gives 1 unchanged.
    const std::int64_t seconds = milliseconds / kMillisecondsPerSecond;
    return (milliseconds % kMillisecondsPerSecond < 0) ? seconds - 1 : seconds;
}
} // namespace

// Built by hand: fmt 9's chrono formatting drops the fraction of a millisecond time point and rounds
// negative times toward zero.
std::string FormatTimePoint(const time::TimePoint& timePoint)
{
    const std::int64_t milliseconds = timePoint.GetMillisecondsSinceEpoch();
    const std::int64_t seconds = FloorSeconds(milliseconds);
    // The remainder is always 0 to 999. For -1500 it is -1500 - (-2000) = 500, printed as
    // 1969-12-31T23:59:58.500Z.
    const std::int64_t remainder = milliseconds - seconds * kMillisecondsPerSecond;
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // gmtime_r gives null when it cannot convert the seconds, and the text is then empty rather
    // than partial.
    if (gmtime_r(&time, &utc) == nullptr)
    {
        return {};
    }
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; {:03} pads the remainder to
    // three digits.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, remainder);
}

void WriteTimePointJson(json::JsonStreamWriter& writer, const time::TimePoint& timePoint)
{
    writer.WriteString(FormatTimePoint(timePoint));
}

void WriteTimePointRangeJson(json::JsonStreamWriter& writer, const time::TimePointRange& range)
{
    writer.BeginObject();
    writer.WriteKey("start");
    WriteTimePointJson(writer, *range.GetStart());
    writer.WriteKey("end");
    WriteTimePointJson(writer, *range.GetEnd());
    writer.EndObject();
}

void WriteTimePointRangeJson(json::JsonStreamWriter& writer, std::string_view name,
                             const time::TimePointRange& range)
{
    writer.WriteKey(name);
    WriteTimePointRangeJson(writer, range);
}

void WriteTimecodeJson(json::JsonStreamWriter& writer, const time::Timecode& timecode)
{
    writer.BeginObject();
    writer.WriteKey("hours").WriteUInt(timecode.GetHours());
    writer.WriteKey("minutes").WriteUInt(timecode.GetMinutes());
    writer.WriteKey("seconds").WriteUInt(timecode.GetSeconds());
    writer.WriteKey("frames").WriteUInt(timecode.GetFrames());
    // A non-interlaced timecode always writes 0 here, whatever GetField returns.
    writer.WriteKey("field").WriteUInt(timecode.IsInterlaced() ? timecode.GetField() : 0U);
    writer.WriteKey("is_drop_frame").WriteBool(timecode.IsDropFrame());
    writer.WriteKey("is_interlaced").WriteBool(timecode.IsInterlaced());
    writer.EndObject();
}

void WriteTimecodeJson(json::JsonStreamWriter& writer, std::string_view name, const time::Timecode& timecode)
{
    writer.WriteKey(name);
    WriteTimecodeJson(writer, timecode);
}

void WriteTimecodeRangeJson(json::JsonStreamWriter& writer, const time::TimecodeRange& range)
{
    writer.BeginObject();
    // The named overload puts the "start" and "end" keys inside this range object.
    WriteTimecodeJson(writer, "start", *range.GetStart());
    WriteTimecodeJson(writer, "end", *range.GetEnd());
    writer.EndObject();
}

void WriteTimecodeRangeJson(json::JsonStreamWriter& writer, std::string_view name,
                            const time::TimecodeRange& range)
{
    writer.WriteKey(name);
    WriteTimecodeRangeJson(writer, range);
}
} // namespace zu::api
