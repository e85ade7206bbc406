#pragma once

#include "io/SampleHandle.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace zu::dlvo::exporter
{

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

} // namespace zu::dlvo::exporter
