#include "take/Take.h"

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

} // namespace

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
