/*
 * Logs a warning for a sample whose user-header arrival time, or whose timecode seconds in
 * milliseconds, lies more than kFarOffMs outside the times of both samples around it. Note keeps a
 * two-sample window, and a sample is judged only when the next one is noted. So the last sample of
 * a run is never judged, and Reset starts a new run.
 */
#include "io/FarOffSampleTimes.h"

#include "log/Log.h"

#include <algorithm>
#include <string_view>

namespace zu::io
{
namespace
{

std::string Describe(std::string_view what, int64_t before, int64_t time, int64_t after)
{
    return std::string(what) + " " + std::to_string(time) + " (samples around it: " + std::to_string(before) +
           " and " + std::to_string(after) + ")";
}

} // namespace

bool LiesFarFromNeighbours(int64_t before, int64_t time, int64_t after)
{
    // In 128 bits: recorded times can be any 64-bit value, and the margin must not wrap.
    const __int128 earliest = static_cast<__int128>(std::min(before, after)) - kFarOffMs;
    const __int128 latest = static_cast<__int128>(std::max(before, after)) + kFarOffMs;
    // With neighbours 1000 and 1200, in either order, a time passes when it lies within [1000 -
    // kFarOffMs, 1200 + kFarOffMs].
    return time < earliest || time > latest;
}

void FarOffSampleTimes::Note(const SamplePlace& place, const dlvo::UserHeader& header)
{
    const Times sample{place, header.arrivalTime, header.timecode.GetTotalSeconds() * 1000};
    // The first two samples of a run only fill the window.
    if (beforeLast_ && last_)
    {
        Judge(sample);
    }
    // Shift the window: the sample just judged becomes the one before.
    beforeLast_ = last_;
    last_ = sample;
}

void FarOffSampleTimes::Judge(const Times& after) const
{
    const Times& before = *beforeLast_;
    const Times& sample = *last_;
    std::string doubted;
    if (LiesFarFromNeighbours(before.arrival, sample.arrival, after.arrival))
    {
        doubted = Describe("arrival time", before.arrival, sample.arrival, after.arrival);
    }
    if (LiesFarFromNeighbours(before.timecode, sample.timecode, after.timecode))
    {
        // Both doubts are joined with a comma in one warning, and the sample is still kept.
        doubted += (doubted.empty() ? "" : ", ") + Describe("timecode second of the day (ms)",
                                                            before.timecode, sample.timecode, after.timecode);
    }
    if (doubted.empty())
    {
        return;
    }
    log::Log(log::Level::Warning, "DelvoAPI",
             "The user header of sample " + std::to_string(sample.place.number) + " at byte " +
                 std::to_string(sample.place.offset) + " of recording file \"" + file_ +
                 "\" holds a time more than " + std::to_string(kFarOffMs) +
                 " ms outside those of the samples around it, " + doubted +
                 ": it may be damaged, but the sample is taken with the times it holds.");
}

void FarOffSampleTimes::Reset()
{
    beforeLast_.reset();
    last_.reset();
}

} // namespace zu::io
