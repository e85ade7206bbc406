#pragma once

#include <cstdint>

#include "zu/take/ITake.h"

namespace zu::dlvo::take
{

// The 64-bit combination of the session id and the recorded start in milliseconds, by the fixed
// formula takes are identified with across versions (not the hash library's current one).
uint64_t CombineTakeHash(int64_t sessionId, int64_t recordedStartMilliseconds);

// The combined value in memory order, then eight zero bytes.
TakeHash MakeTakeHash(uint64_t combined);

} // namespace zu::dlvo::take
