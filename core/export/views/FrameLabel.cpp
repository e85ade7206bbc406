/*
 * Computes a sample's frame label from its timecode, counting samples since midnight at the
 * sample's own frequency.
 */
#include "export/views/FrameLabel.h"

#include "time/SampleCount.h"

namespace zu::dlvo::view
{
namespace
{

bool RunsPastMidnight(const time::TimecodeRange& range)
{
    const time::Timecode* start = range.GetStart();
    const time::Timecode* end = range.GetEnd();
    // Only a range whose start is after its end wraps past midnight; a missing start or end means
    // no wrap.
    return start != nullptr && end != nullptr && start->IsAfter(*end);
}

} // namespace

uint64_t ComputeFrameLabel(const UserHeader& header, bool byTimecode, uint64_t startLabel,
                           const time::TimecodeRange& range)
{
    const double frequency = header.frequency.GetValue();
    const time::Timecode* start = range.GetStart();
    const time::Timecode rangeStart =
        time::WithFlagsOf(start != nullptr ? *start : time::Timecode(), header.timecode);
    const uint64_t startSamples = time::SamplesSinceMidnight(rangeStart, frequency);
    uint64_t samples = time::SamplesSinceMidnight(header.timecode, frequency);
    // In a wrapping range, a sample counted below the start lies after midnight and gets one day's
    // samples added; the added day applies to the by-timecode label too.
    if (samples < startSamples && RunsPastMidnight(range))
        samples += time::SamplesPerDay(header.timecode, frequency);
    return byTimecode ? samples : startLabel + samples - startSamples;
}

} // namespace zu::dlvo::view
