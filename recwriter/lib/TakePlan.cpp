/*
 * Plans one take. PlanTake places the take by timecode count and by arrival time, builds its
 * recorded and available ranges, and draws first the take id and then a motion seed from the
 * shared generator. It builds the Take with one camera media source and a slate. It returns a
 * timeline and a sample count that cover either the recorded range only or the whole available
 * range when samplesOverAvailableRange is set. TimePointText turns arrival milliseconds into UTC
 * text.
 */
#include "TakePlan.h"

#include "TakeIds.h"
#include "containers/Builders.h"
#include "take/Take.h"

#include <cmath>
#include <fmt/format.h>
#include <time.h>

namespace zu::recwriter
{

namespace
{

uint64_t NominalRate(double rate)
{
    // Rounds up so a fractional rate counts as its whole nominal rate: 29.97 gives 30, and 25
    // stays 25.
    return static_cast<uint64_t>(std::ceil(rate));
}

// The first recorded timecode of the first take, with the take's flags.
time::Timecode FirstTimecode(const RecordingOptions& options)
{
    // Starts at field 0. The drop-frame and interlaced flags set here carry over to every timecode
    // copied from this one.
    return time::Timecode(options.startHours, options.startMinutes, options.startSeconds, options.startFrames,
                          0, UsesDropFrame(options), options.interlaced);
}

// The label at a count of the timecode's own kind (fields when interlaced) with its flags.
time::Timecode TimecodeAtCount(const time::Timecode& like, uint64_t count, time::FrameRate rate)
{
    // Copying first keeps the flags before the count sets the label.
    time::Timecode timecode = like;
    timecode.SetFromFrameCount(count, rate);
    return timecode;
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
    // The slate date is the first ten characters of the start's text, the year-month-day part, and
    // take numbers start at 1.
    return dlvo::take::Slate(options.project, "E01", "SEQ010", "SH0010", index + 1,
                             TimePointText(start).substr(0, 10), "Zu Studios", "Demo Show", "ZuRecWriter",
                             "synthetic take");
}

} // namespace

std::string TimePointText(int64_t milliseconds)
{
    // Flooring instead of truncating keeps the fraction in 0..999 before 1970: -1 ms gives second
    // -1 and fraction 999.
    const time_t seconds = static_cast<time_t>(std::floor(static_cast<double>(milliseconds) / 1000.0));
    const int64_t fraction = milliseconds - static_cast<int64_t>(seconds) * 1000;
    struct tm utc
    {
    };
    // gmtime_r fills the caller's struct instead of shared static storage.
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
}

PlannedTake PlanTake(const RecordingOptions& options, int index, std::mt19937_64& random)
{
    const time::FrameRate rate(options.frameRate);
    const uint64_t fieldsPerFrame = options.interlaced ? 2 : 1;
    const double sampleRate = options.frameRate * static_cast<double>(fieldsPerFrame);
    const auto takeIndex = static_cast<uint64_t>(index);
    const uint64_t recordedSamples = options.framesPerTake * fieldsPerFrame;
    // The margin is one second of samples at the nominal rate; at 25 fps interlaced it is 50
    // samples.
    const uint64_t marginSamples = NominalRate(options.frameRate) * fieldsPerFrame;
    const int64_t durationMs =
        std::llround(static_cast<double>(options.framesPerTake) * 1000.0 / options.frameRate);
    // The gap in frames is the gap in seconds times the frame rate, rounded. For example, 60 s at
    // 29.97 gives 1798.
    const auto gapFrames = static_cast<uint64_t>(std::llround(options.gapSeconds * options.frameRate));

    // Where the recorded part of this take starts, in counts of the timecode and in arrival time.
    const time::Timecode first = FirstTimecode(options);
    // Take index starts after that many takes of frames plus gaps, counted in fields when
    // interlaced. At 25 fps progressive with 50 frames and a 60 s gap, take 1 starts 1550 counts
    // after the first.
    const uint64_t recordedCount = first.ToFrameCount(options.frameRate) +
                                   takeIndex * (options.framesPerTake + gapFrames) * fieldsPerFrame;
    // Arrival steps by the take's duration rounded to whole milliseconds plus the gap.
    const int64_t recordedStart = options.firstArrival + index * (durationMs + options.gapSeconds * 1000);
    const SampleTimeline recorded(TimecodeAtCount(first, recordedCount, rate), recordedStart, rate,
                                  sampleRate);
    // recordedSamples is at least one for validated options, so last does not wrap.
    const uint64_t last = recordedSamples - 1;
    // The margin in milliseconds comes from the margin samples: 30 samples at 29.97 give 1001 ms.
    const int64_t marginMs = std::llround(static_cast<double>(marginSamples) * 1000.0 / sampleRate);

    const time::TimePointRange recordedPoints(time::TimePoint(recordedStart),
                                              time::TimePoint(recorded.ArrivalAt(last)));
    const time::TimePointRange availablePoints(time::TimePoint(recordedStart - marginMs),
                                               time::TimePoint(recorded.ArrivalAt(last) + marginMs));
    const time::TimecodeRange recordedTimecodes(recorded.TimecodeAt(0), recorded.TimecodeAt(last));
    // Clamped at count 0, so a take starting within a second of the zero count does not wrap. Its
    // lead before the recorded range is then shorter than the margin.
    const uint64_t availableCount = recordedCount >= marginSamples ? recordedCount - marginSamples : 0;
    // The available end lies one margin past the last recorded sample, counted on from the
    // recorded timeline.
    const time::TimecodeRange availableTimecodes(TimecodeAtCount(first, availableCount, rate),
                                                 recorded.TimecodeAt(last + marginSamples));

    // The id is drawn before the motion seed. Swapping the two draws would change every id and
    // motion for a given seed.
    std::string id = MakeTakeId(random);
    const uint64_t motionSeed = random();
    const auto frameMode =
        options.interlaced ? dlvo::take::FrameMode::Interlaced : dlvo::take::FrameMode::Progressive;
    dlvo::take::Take take(rate, static_cast<uint8_t>(frameMode), recordedPoints, availablePoints,
                          recordedTimecodes, availableTimecodes, {CameraSource(options)},
                          TakeSlate(options, index, recordedStart), options.sessionId, options.project,
                          std::move(id), dlvo::take::kTakeStateNoError);
    if (!options.samplesOverAvailableRange)
    {
        return PlannedTake{std::move(take), recorded, recordedSamples, motionSeed};
    }
    // The lead equals the margin unless the clamp at count 0 shortened it.
    const uint64_t leadSamples = recordedCount - availableCount;
    // The available timeline starts the lead earlier in arrival as well, rounded from the recorded
    // start. The sample count adds the lead before and the full margin after the recorded samples.
    const SampleTimeline available(TimecodeAtCount(first, availableCount, rate),
                                   recorded.ArrivalAt(0) -
                                       std::llround(static_cast<double>(leadSamples) * 1000.0 / sampleRate),
                                   rate, sampleRate);
    return PlannedTake{std::move(take), available, leadSamples + recordedSamples + marginSamples, motionSeed};
}

} // namespace zu::recwriter
