#pragma once

#include "time/Timecode.h"

#include <cstdint>

// Timecodes counted on the time axis of a sampled track. A track's sample rate is its frame rate, or its
// field rate when interlaced (one sample per field); the timecode's own frame count already counts fields,
// so it is taken at the frame rate, half the sample rate.
namespace zu::time
{

// Samples of the track between 00:00:00:00 and the timecode: frames, or fields when it is interlaced.
uint64_t SamplesSinceMidnight(const Timecode& timecode, double sampleRate);

// Samples of the track in one whole day of timecodes of the same kind (drop frame, interlaced).
uint64_t SamplesPerDay(const Timecode& kind, double sampleRate);

// The timecode with the drop-frame and interlaced flags of another, so that both count alike.
Timecode WithFlagsOf(const Timecode& timecode, const Timecode& kind);

} // namespace zu::time
