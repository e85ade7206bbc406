#pragma once

#include "time/FrameRate.h"
#include "time/Timecode.h"

#include <cstdint>

namespace zu::recwriter
{

// When sample i of a track was taken: its timecode counts on from the first (frames, or fields of an
// interlaced timecode, with drop-frame labels where the first has them), its arrival time follows at the
// sample rate, rounded to whole milliseconds.
class SampleTimeline
{
public:
    // The timecode counts at the frame rate; samples come at the sample rate (the frame rate, or twice
    // it for one sample per field).
    SampleTimeline(const time::Timecode& first, int64_t firstArrival, time::FrameRate frameRate,
                   double sampleRate);

    time::Timecode TimecodeAt(uint64_t index) const;
    int64_t ArrivalAt(uint64_t index) const;
    double SecondsAt(uint64_t index) const;

    // Samples per second.
    double GetSampleRate() const { return sampleRate_; }

private:
    time::Timecode first_;
    uint64_t firstCount_;
    int64_t firstArrival_;
    time::FrameRate frameRate_;
    double sampleRate_;
};

} // namespace zu::recwriter
