#include "time/SampleCount.h"

namespace zu::time
{

uint64_t SamplesSinceMidnight(const Timecode& timecode, double sampleRate)
{
    return timecode.ToFrameCount(timecode.IsInterlaced() ? sampleRate / 2.0 : sampleRate);
}

uint64_t SamplesPerDay(const Timecode& kind, double sampleRate)
{
    Timecode midnight(kind.IsDropFrame(), kind.IsInterlaced());
    // The hours setter keeps 24 as it is: the end of the day, not the start of the next.
    midnight.SetHours(24);
    return SamplesSinceMidnight(midnight, sampleRate);
}

Timecode WithFlagsOf(const Timecode& timecode, const Timecode& kind)
{
    Timecode result = timecode;
    result.SetDropFrame(kind.IsDropFrame());
    result.SetInterlaced(kind.IsInterlaced());
    return result;
}

} // namespace zu::time
