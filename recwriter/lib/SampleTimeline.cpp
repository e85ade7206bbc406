/*
 * Maps a sample index to its timecode, arrival time and offset in seconds, all counted from the
 * first sample given at construction.
 */
#include "SampleTimeline.h"

#include <cmath>

namespace zu::recwriter
{

SampleTimeline::SampleTimeline(const time::Timecode& first, int64_t firstArrival, time::FrameRate frameRate,
                               double sampleRate)
    : first_(first), firstCount_(first.ToFrameCount(frameRate.GetValue())), firstArrival_(firstArrival),
      frameRate_(frameRate), sampleRate_(sampleRate)
{
}

time::Timecode SampleTimeline::TimecodeAt(uint64_t index) const
{
    time::Timecode timecode = first_;
    timecode.SetFromFrameCount(firstCount_ + index, frameRate_);
    return timecode;
}

int64_t SampleTimeline::ArrivalAt(uint64_t index) const
{
    // Each arrival is rounded from the first one rather than from the previous one, so rounding
    // never builds up. At 29.97 samples per second, index 1 arrives 33 ms after the first.
    return firstArrival_ + std::llround(static_cast<double>(index) * 1000.0 / sampleRate_);
}

double SampleTimeline::SecondsAt(uint64_t index) const
{
    return static_cast<double>(index) / sampleRate_;
}

} // namespace zu::recwriter
