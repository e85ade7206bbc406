#include "export/views/FrameLabel.h"

namespace zu::dlvo::view
{

uint64_t ComputeFrameLabel(const UserHeader& header, bool byTimecode, uint64_t startLabel,
                           const time::TimecodeRange& range)
{
    const double frequency = header.frequency.GetValue();
    const uint64_t frames = header.timecode.ToFrameCount(frequency);
    if (byTimecode)
        return frames;
    const time::Timecode* start = range.GetStart();
    const uint64_t startFrames = start != nullptr ? start->ToFrameCount(frequency) : 0;
    return startLabel + frames - startFrames;
}

} // namespace zu::dlvo::view
