#pragma once

#include "io/UserHeader.h"
#include "time/TimecodeRange.h"

#include <cstdint>

namespace zu::dlvo::exporter
{

// The label that numbers a sample on the time axis of every output (stage time codes, FBX key times,
// JSON frame numbers, EXR file numbers), one per sample at the sample's frequency: frames, or fields of
// an interlaced take. A sample in the part after midnight of a range that runs past it (before the range's
// start, at or before its end) counts a day of samples more, so a take across midnight keeps its order.
//   by timecode: samples of the sample's timecode since 00:00:00:00;
//   otherwise:   startLabel + samples(sample) - samples(range start), the range start read as a timecode
//                of the sample's kind. Unsigned arithmetic, modulo 2^64 (a start label of 2^64 - 1 wraps).
uint64_t ComputeFrameLabel(const UserHeader& header, bool byTimecode, uint64_t startLabel,
                           const time::TimecodeRange& range);

} // namespace zu::dlvo::exporter
