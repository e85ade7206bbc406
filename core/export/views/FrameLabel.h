#pragma once

#include "io/UserHeader.h"
#include "time/TimecodeRange.h"

#include <cstdint>

namespace zu::dlvo::view
{

// The label that numbers a sample on the time axis of every output (stage time codes, FBX key times,
// JSON frame numbers, EXR file numbers). Unsigned arithmetic, modulo 2^64.
//   by timecode: frames of the sample's timecode since 00:00:00:00 at the sample's own frequency;
//   otherwise:   startLabel + frames(sample) - frames(range start), both counted at the sample's frequency.
uint64_t ComputeFrameLabel(const UserHeader& header, bool byTimecode, uint64_t startLabel,
                           const time::TimecodeRange& range);

} // namespace zu::dlvo::view
