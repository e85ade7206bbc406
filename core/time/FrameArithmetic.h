#pragma once

#include <cstdint>

// Whole-number quantities derived from a frame rate, shared by the timecode conversions.
namespace zu::time::detail
{

// The rate rounded up to whole frames per second (29.97 gives 30). 0 for a rate whose
// ceiling is no unsigned 64-bit number (NaN, infinite, unset, negative), since
// converting such a double to an integer is undefined.
uint64_t NominalRate(double rate);

// Frame labels skipped at the start of each drop-frame minute: 2 up to 30 fps, else 4.
uint64_t DroppedLabelsPerMinute(uint64_t nominalRate);

// Whole milliseconds per frame, or per field when interlaced; 0 when the nominal rate is
// 0 or so high that less than one millisecond remains.
uint64_t MillisecondsPerFrame(uint64_t nominalRate, bool interlaced);

// Turns a drop-frame frame count into the nominal count that includes the skipped labels.
uint64_t AddDroppedLabels(uint64_t frameCount, uint64_t nominalRate);

} // namespace zu::time::detail
