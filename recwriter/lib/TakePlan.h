#pragma once

#include "RecordingOptions.h"
#include "SampleTimeline.h"
#include "take/Take.h"

#include <cstdint>
#include <random>

namespace zu::recwriter
{

// One take of a recording: its model (as its take file describes it), the timing of its camera samples
// and the seed of its camera motion. The available ranges reach one second beyond the recorded ones on
// both sides; the samples cover the recorded range, or the whole available range when the options ask.
struct PlannedTake
{
    dlvo::take::Take take;
    SampleTimeline timeline;
    // Camera samples from the timeline's start.
    uint64_t samples;
    uint64_t motionSeed;
};

// Take index starts where the previous take ended plus the gap.
PlannedTake PlanTake(const RecordingOptions& options, int index, std::mt19937_64& random);

// "YYYY-MM-DDTHH:MM:SS.fffZ".
std::string TimePointText(int64_t milliseconds);

} // namespace zu::recwriter
