/*
 * C exports that build the time model objects in the same way: each value is constructed and moved
 * into a RuntimeAllocatorWrapper, returned as its interface, inside NullOnException. The range
 * allocators take only this library's own point and timecode classes. The timecode allocator
 * refuses a field number other than 0 or 1. Either refusal returns null without building anything.
 */
#include "api/NullOnException.h"
#include "api/RuntimeAllocatorWrapper.h"

using namespace zu;
using zu::api::NullOnException;
using zu::api::Wrap;

extern "C" time::ITimePoint* ZuTimePointAllocator(int64_t milliseconds, int32_t seconds, int32_t minutes,
                                                  int32_t hours, int32_t day, int32_t month, int32_t year)
{
    return NullOnException(
        [&]() -> time::ITimePoint* {
            // The date and time fields go to the constructor as given, with no range check here.
            return Wrap<time::ITimePoint>(
                time::TimePoint(milliseconds, seconds, minutes, hours, day, month, year));
        });
}

extern "C" time::ITimePoint* ZuTimePointAllocatorDefault()
{
    return NullOnException([]() -> time::ITimePoint* { return Wrap<time::ITimePoint>(time::TimePoint()); });
}

extern "C" time::ITimePointRange* ZuTimePointRangeAllocator(const time::ITimePoint* start,
                                                            const time::ITimePoint* end)
{
    return NullOnException(
        [&]() -> time::ITimePointRange*
        {
            // dynamic_cast turns a null pointer as well as a foreign implementation into null, so
            // both refuse the range.
            const auto* ownStart = dynamic_cast<const time::TimePoint*>(start);
            const auto* ownEnd = dynamic_cast<const time::TimePoint*>(end);
            if (ownStart == nullptr || ownEnd == nullptr)
            {
                return nullptr;
            }
            return Wrap<time::ITimePointRange>(time::TimePointRange(*ownStart, *ownEnd));
        });
}

extern "C" time::ITimePointRange* ZuTimePointRangeAllocatorDefault()
{
    return NullOnException([]() -> time::ITimePointRange*
                           { return Wrap<time::ITimePointRange>(time::TimePointRange()); });
}

extern "C" time::ITimecode* ZuTimecodeAllocator(uint16_t hours, uint16_t minutes, uint32_t seconds,
                                                uint8_t frames, uint8_t field, bool dropFrame,
                                                bool interlaced)
{
    return NullOnException(
        [&]() -> time::ITimecode*
        {
            // Field must be 0 or 1; a value such as 2 returns null.
            if (field > 1)
            {
                return nullptr;
            }
            // The drop-frame and interlaced flags are passed through unchecked.
            return Wrap<time::ITimecode>(
                time::Timecode(hours, minutes, seconds, frames, field, dropFrame, interlaced));
        });
}

extern "C" time::ITimecode* ZuTimecodeAllocatorDefault()
{
    return NullOnException([]() -> time::ITimecode* { return Wrap<time::ITimecode>(time::Timecode()); });
}

extern "C" time::ITimecodeRange* ZuTimecodeRangeAllocator(const time::ITimecode* start,
                                                          const time::ITimecode* end)
{
    return NullOnException(
        [&]() -> time::ITimecodeRange*
        {
            // As for time-point ranges, both ends must be this library's Timecode.
            const auto* ownStart = dynamic_cast<const time::Timecode*>(start);
            const auto* ownEnd = dynamic_cast<const time::Timecode*>(end);
            if (ownStart == nullptr || ownEnd == nullptr)
            {
                return nullptr;
            }
            return Wrap<time::ITimecodeRange>(time::TimecodeRange(*ownStart, *ownEnd));
        });
}

extern "C" time::ITimecodeRange* ZuTimecodeRangeAllocatorDefault()
{
    return NullOnException([]() -> time::ITimecodeRange*
                           { return Wrap<time::ITimecodeRange>(time::TimecodeRange()); });
}
