#include "TakePlan.h"

#include "TakeIds.h"
#include "containers/Builders.h"
#include "take/FrameMode.h"
#include "take/TakeState.h"

#include <cmath>
#include <fmt/format.h>
#include <time.h>

namespace zu::recwriter
{

namespace
{

constexpr int64_t kMargin = 1000; // available range beyond the recorded one, ms

uint64_t NominalRate(double rate)
{
    return static_cast<uint64_t>(std::ceil(rate));
}

time::Timecode TimecodeOfFrame(uint64_t frame, time::FrameRate rate)
{
    return time::Timecode(frame, rate, false, false);
}

dlvo::take::MediaSource CameraSource(const RecordingOptions& options)
{
    std::vector<std::string> tracks{"Camera"};
    if (options.pointCloud)
    {
        tracks.emplace_back("PointCloud");
    }
    dlvo::take::MediaSource source(options.mediaSourceType, options.mediaSourceId, options.mediaSourceVersion,
                                   std::move(tracks), "Main camera", "Crane camera with tracked zoom lens");
    for (const auto& [name, value] : options.mediaSourceMetadata)
    {
        const auto text = containers::MakeStringValue(value);
        source.GetMetadata()->Set(name.c_str(), text.get(), true);
    }
    return source;
}

dlvo::take::Slate TakeSlate(const RecordingOptions& options, int index, int64_t start)
{
    return dlvo::take::Slate(options.project, "E01", "SEQ010", "SH0010", index + 1,
                             TimePointText(start).substr(0, 10), "Zu Studios", "Demo Show", "ZuRecWriter",
                             "synthetic take");
}

} // namespace

std::string TimePointText(int64_t milliseconds)
{
    const time_t seconds = static_cast<time_t>(std::floor(static_cast<double>(milliseconds) / 1000.0));
    const int64_t fraction = milliseconds - static_cast<int64_t>(seconds) * 1000;
    struct tm utc
    {
    };
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
}

PlannedTake PlanTake(const RecordingOptions& options, int index, std::mt19937_64& random)
{
    const time::FrameRate rate(options.frameRate);
    const uint64_t frames = options.framesPerTake;
    const auto takeIndex = static_cast<uint64_t>(index);
    const uint64_t nominal = NominalRate(options.frameRate);
    const int64_t durationMs = std::llround(static_cast<double>(frames) * 1000.0 / options.frameRate);

    const int64_t start = options.firstArrival + index * (durationMs + options.gapSeconds * 1000);
    const uint64_t firstFrame = static_cast<uint64_t>(options.startHours) * 3600 * nominal +
                                takeIndex * (frames + static_cast<uint64_t>(options.gapSeconds) * nominal);
    const SampleTimeline timeline(TimecodeOfFrame(firstFrame, rate), start, rate);
    const uint64_t last = frames == 0 ? 0 : frames - 1;

    const time::TimePointRange recordedPoints(time::TimePoint(start),
                                              time::TimePoint(timeline.ArrivalAt(last)));
    const time::TimePointRange availablePoints(time::TimePoint(start - kMargin),
                                               time::TimePoint(timeline.ArrivalAt(last) + kMargin));
    const time::TimecodeRange recordedTimecodes(timeline.TimecodeAt(0), timeline.TimecodeAt(last));
    const uint64_t availableFirst = firstFrame >= nominal ? firstFrame - nominal : 0;
    const time::TimecodeRange availableTimecodes(TimecodeOfFrame(availableFirst, rate),
                                                 TimecodeOfFrame(firstFrame + last + nominal, rate));

    std::string id = MakeTakeId(random);
    const uint64_t motionSeed = random();
    dlvo::take::Take take(rate, static_cast<uint8_t>(dlvo::take::FrameMode::Progressive), recordedPoints,
                          availablePoints, recordedTimecodes, availableTimecodes, {CameraSource(options)},
                          TakeSlate(options, index, start), options.sessionId, options.project, std::move(id),
                          dlvo::take::kTakeStateNoError);
    return PlannedTake{std::move(take), timeline, frames, motionSeed};
}

} // namespace zu::recwriter
