#include "take/TakeHash.h"

#include <cstring>

namespace zu::dlvo::take
{

namespace
{

constexpr uint64_t kMultiplier = 0xc6a4a7935bd1e995ULL;
constexpr int kShift = 47;
constexpr uint64_t kAddend = 0xe6546b64ULL;

// One step of the 64-bit murmur-style combination; the hash of an integer is the integer itself.
uint64_t Combine(uint64_t seed, uint64_t value)
{
    value *= kMultiplier;
    value ^= value >> kShift;
    value *= kMultiplier;
    seed ^= value;
    seed *= kMultiplier;
    seed += kAddend;
    return seed;
}

} // namespace

uint64_t CombineTakeHash(int64_t sessionId, int64_t recordedStartMilliseconds)
{
    uint64_t hash = 0;
    hash = Combine(hash, static_cast<uint64_t>(sessionId));
    hash = Combine(hash, static_cast<uint64_t>(recordedStartMilliseconds));
    return hash;
}

TakeHash MakeTakeHash(uint64_t combined)
{
    TakeHash bytes{};
    std::memcpy(bytes.data(), &combined, sizeof(combined));
    return bytes;
}

} // namespace zu::dlvo::take
