#include "SampleTimeline.h"

#include <cmath>

namespace zu::recwriter
{

SampleTimeline::SampleTimeline(const time::Timecode& first, int64_t firstArrival, time::FrameRate rate)
    : first_(first), firstFrame_(first.ToFrameCount(rate.GetValue())), firstArrival_(firstArrival),
      rate_(rate)
{
}

time::Timecode SampleTimeline::TimecodeAt(uint64_t index) const
{
    time::Timecode timecode = first_;
    timecode.SetFromFrameCount(firstFrame_ + index, rate_);
    return timecode;
}

int64_t SampleTimeline::ArrivalAt(uint64_t index) const
{
    return firstArrival_ + std::llround(static_cast<double>(index) * 1000.0 / rate_.GetValue());
}

double SampleTimeline::SecondsAt(uint64_t index) const
{
    return static_cast<double>(index) / rate_.GetValue();
}

} // namespace zu::recwriter
