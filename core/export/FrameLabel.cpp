#include "export/FrameLabel.h"

#include "time/SampleCount.h"

namespace zu::dlvo::exporter
{
namespace
{

// Whether the sample lies after the midnight that the range runs past: the range's start is later than
// its end, and the sample is before that start and at or before that end.
bool IsPastMidnight(const UserHeader& header, const time::TimecodeRange& range)
{
    const time::Timecode* start = range.GetStart();
    const time::Timecode* end = range.GetEnd();
    if (start == nullptr || end == nullptr || !start->IsAfter(*end))
    {
        return false;
    }
    const time::Timecode& sample = header.timecode;
    return start->IsAfter(sample) && !sample.IsAfter(*end);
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
    if (IsPastMidnight(header, range))
    {
        samples += time::SamplesPerDay(header.timecode, frequency);
    }
    return byTimecode ? samples : startLabel + samples - startSamples;
}

} // namespace zu::dlvo::exporter
