#pragma once

#include "time/FrameRate.h"
#include "time/Timecode.h"

#include <cstdint>

namespace zu::recwriter
{

// When sample i of a take was taken: its timecode counts frames on from the first, its arrival time
// follows at the frame rate, rounded to whole milliseconds.
class SampleTimeline
{
public:
    SampleTimeline(const time::Timecode& first, int64_t firstArrival, time::FrameRate rate);

    time::Timecode TimecodeAt(uint64_t index) const;
    int64_t ArrivalAt(uint64_t index) const;
    double SecondsAt(uint64_t index) const;

    time::FrameRate GetRate() const { return rate_; }

private:
    time::Timecode first_;
    uint64_t firstFrame_;
    int64_t firstArrival_;
    time::FrameRate rate_;
};

} // namespace zu::recwriter
