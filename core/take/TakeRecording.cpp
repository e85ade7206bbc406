#include "take/Take.h"

#include <cstring>

// The take's recording: the ranges its start and end set, and the hash that identifies it by its session
// and recorded start.
namespace zu::dlvo::take
{

namespace
{

constexpr int64_t kMillisecondsPerSecond = 1000;

// The available start: the timecode moved back by the pre-roll's whole seconds, keeping its frames,
// field and flags. A pre-roll that reaches back past the timecode's midnight leaves its time as it is.
time::Timecode AvailableStart(const time::Timecode& start, int64_t preRoll)
{
    int64_t seconds = start.GetTotalSeconds();
    if (seconds * kMillisecondsPerSecond > preRoll)
    {
        seconds -= preRoll / kMillisecondsPerSecond;
    }
    time::Timecode available = start;
    available.Set(0, 0, seconds, start.GetFrames());
    return available;
}

time::Timecode AvailableEnd(const time::Timecode& end, int64_t postRoll)
{
    time::Timecode available = end;
    available.SetSeconds(static_cast<uint32_t>(end.GetSeconds() + postRoll / kMillisecondsPerSecond));
    return available;
}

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

// The 64-bit combination of the session id and the recorded start in milliseconds, by the fixed
// formula takes are identified with across versions (not the hash library's current one).
uint64_t CombineTakeHash(int64_t sessionId, int64_t recordedStartMilliseconds)
{
    uint64_t hash = 0;
    hash = Combine(hash, static_cast<uint64_t>(sessionId));
    hash = Combine(hash, static_cast<uint64_t>(recordedStartMilliseconds));
    return hash;
}

// The combined value in memory order, then eight zero bytes.
TakeHash MakeTakeHash(uint64_t combined)
{
    TakeHash bytes{};
    std::memcpy(bytes.data(), &combined, sizeof(combined));
    return bytes;
}

} // namespace

TakeHash Take::GetHash() const
{
    const ITake& take = *this;
    return MakeTakeHash(
        CombineTakeHash(take.GetSessionId(),
                        take.GetMasterTimePointRangeRecorded()->GetStart()->GetMillisecondsSinceEpoch()));
}

void Take::SetRecordingStart(const time::TimePoint& timePoint, const time::Timecode& timecode,
                             int64_t preRoll, time::FrameRate frameRate, uint8_t frameMode)
{
    timePointRecorded_.SetStart(&timePoint);
    timecodeRecorded_.SetStart(&timecode);
    const time::TimePoint availableStart(timePoint.GetMillisecondsSinceEpoch() - preRoll);
    timePointAvailable_.SetStart(&availableStart);
    const time::Timecode availableTimecode = AvailableStart(timecode, preRoll);
    timecodeAvailable_.SetStart(&availableTimecode);
    if (frameRate.IsValid())
    {
        frameRate_ = frameRate;
    }
    if (frameMode != static_cast<uint8_t>(FrameMode::Undefined))
    {
        frameMode_ = frameMode;
    }
}

void Take::SetRecordingStart(const time::ITimePoint* timePoint, const time::ITimecode* timecode,
                             int64_t preRoll, time::FrameRate frameRate, uint8_t frameMode)
{
    const auto* point = dynamic_cast<const time::TimePoint*>(timePoint);
    const auto* code = dynamic_cast<const time::Timecode*>(timecode);
    if (point != nullptr && code != nullptr)
    {
        SetRecordingStart(*point, *code, preRoll, frameRate, frameMode);
    }
}

void Take::SetRecordingEnd(const time::TimePoint& timePoint, const time::Timecode& timecode, int64_t postRoll)
{
    timePointRecorded_.SetEnd(&timePoint);
    timecodeRecorded_.SetEnd(&timecode);
    const time::TimePoint availableEnd(timePoint.GetMillisecondsSinceEpoch() + postRoll);
    timePointAvailable_.SetEnd(&availableEnd);
    const time::Timecode availableTimecode = AvailableEnd(timecode, postRoll);
    timecodeAvailable_.SetEnd(&availableTimecode);
}

void Take::SetRecordingEnd(const time::ITimePoint* timePoint, const time::ITimecode* timecode,
                           int64_t postRoll)
{
    const auto* point = dynamic_cast<const time::TimePoint*>(timePoint);
    const auto* code = dynamic_cast<const time::Timecode*>(timecode);
    if (point != nullptr && code != nullptr)
    {
        SetRecordingEnd(*point, *code, postRoll);
    }
}

} // namespace zu::dlvo::take
