#pragma once

#include "error/ErrorReporters.h"

#include <cstdint>

// How a full list reporter makes room: records of lost samples outlast the others, so that a caller who
// reads only the list still learns that samples were lost.
namespace zu::error
{

// Records that tell of recorded samples an export left out ("Export" values kSamplesLost and
// kSharedFrameLabel).
bool TellsOfLostSamples(const Error& error);

// The record that stands in a full list for `count` records of lost samples it had to leave out.
Error MakeLeftOutLostSamplesRecord(uint64_t count);

// Drops entries until at most `maxErrors` remain: the oldest entry that tells of no lost samples first;
// when only records of lost samples remain, the oldest of them goes into the one entry that counts them,
// which takes the place of the first one left out. Capacity 0 empties the list.
void TrimErrorList(ErrorListReporter::ErrorMap& errors, LeftOutLostSamples& leftOut, uint64_t maxErrors);

} // namespace zu::error
