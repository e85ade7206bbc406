#pragma once

#include "io/SampleHandle.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace zu::dlvo::exporter
{

// The indexes of the samples to drop so that one sample per frame remains: of each repeated frame the
// one whose arrival lies closest to the track's frame grid is kept (the first on a tie). Frames of one
// sample are never touched. When the reference sample's frequency gives no grid (not positive, not
// finite, or unset), the first sample of each repeated frame is kept, after one WARNING.
std::vector<std::size_t> FindDuplicateSamples(const std::vector<io::SampleHandle>& samples);

// Drops the samples FindDuplicateSamples names, keeping the order of the rest.
void RemoveDuplicateFrames(std::vector<io::SampleHandle>& samples);

// Frame numbers to the indexes of their samples, in sample order; only frames with two or more samples.
using RepeatedFrames = std::map<int64_t, std::vector<std::size_t>>;

// What the user headers of a camera track say about its frames.
struct SampleFrameMap
{
    // The sample of the lowest frame that occurs once; 0 when every frame repeats.
    std::size_t referenceIndex = 0;
    // Per sample, in sample order: its timecode as frames (fields when interlaced) at its own frequency,
    // a day more after the midnight that a track runs past.
    std::vector<int64_t> frames;
    // Per sample, in sample order: its arrival time in milliseconds since 1970 UTC.
    std::vector<int64_t> arrivals;
    RepeatedFrames repeated;
};

// Decodes every sample's user header once.
SampleFrameMap MapFramesToSamples(const std::vector<io::SampleHandle>& samples);

RepeatedFrames MapRepeatedFrames(const std::vector<io::SampleHandle>& samples);

struct PhaseEstimate
{
    double cost = 0.0;
    // Milliseconds.
    double phase = 0.0;
};

// The shift that puts the arrival times closest to a grid of period 1000 / frequency milliseconds through
// the reference arrival: a halving search of at most 30 steps, which stops early once the candidate
// repeats at a hundredth of a millisecond. The frequency must be positive and finite.
PhaseEstimate EstimateArrivalPhase(const std::vector<int64_t>& arrivals, double frequency, int64_t reference);

} // namespace zu::dlvo::exporter
