/*
 * Finds and removes repeated frames of a camera track. MapFramesToSamples decodes each user header
 * once into a frame number and an arrival time. It groups the samples that share a frame and picks
 * a reference sample whose frame occurs once. FindDuplicateSamples fits the arrivals to a grid of
 * 1000 / frequency milliseconds through the reference arrival, keeps the sample of each repeated
 * frame that lies nearest that grid, and returns the others. RemoveDuplicateFrames sorts those
 * indexes and rebuilds the vector without them.
 */
#include "export/RemoveDuplicateFrames.h"

#include "io/UserHeader.h"
#include "log/Log.h"
#include "time/FrameRate.h"
#include "time/SampleCount.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace zu::dlvo::exporter
{
namespace
{

bool GivesFrameGrid(double frequency)
{
    // kUnset is excluded explicitly, along with zero, negative and non-finite values, because the
    // period 1000 / frequency is only used when a real grid exists.
    return std::isfinite(frequency) && frequency > 0.0 && frequency != time::FrameRate::kUnset;
}

// The other indexes of the frame, in sample order.
void AppendAllBut(const std::vector<std::size_t>& indexes, std::size_t kept, std::vector<std::size_t>& drops)
{
    std::copy_if(indexes.begin(), indexes.end(), std::back_inserter(drops),
                 [kept](std::size_t index) { return index != kept; });
}

std::vector<std::size_t> KeepFirstOfEveryFrame(const RepeatedFrames& repeated)
{
    log::Log(log::Level::Warning, "RemoveDuplicateFrames",
             "The frequency of the reference sample is invalid, keeping the first sample of every repeated "
             "frame.");
    std::vector<std::size_t> drops;
    for (const auto& [frame, indexes] : repeated)
    {
        // Every frame in repeated holds at least two indexes, so front() always exists.
        AppendAllBut(indexes, indexes.front(), drops);
    }
    return drops;
}

// Of the frame's samples, the first one nearest to where the grid expects the frame.
std::size_t NearestToGrid(const std::vector<std::size_t>& indexes, const std::vector<int64_t>& arrivals,
                          int64_t expected, int64_t phase)
{
    std::size_t kept = indexes.front();
    // The search starts from the front's distance and replaces it only on a strictly smaller one,
    // so the earliest sample wins a tie. With expected 1000 and phase 0, arrivals 990 and 1010 are
    // both 10 away, and the first is kept.
    int64_t smallest = std::abs(expected - (arrivals[kept] + phase));
    for (const std::size_t index : indexes)
    {
        const int64_t distance = std::abs(expected - (arrivals[index] + phase));
        if (distance < smallest)
        {
            smallest = distance;
            kept = index;
        }
    }
    return kept;
}

} // namespace

std::vector<std::size_t> FindDuplicateSamples(const std::vector<io::SampleHandle>& samples)
{
    const SampleFrameMap map = MapFramesToSamples(samples);
    // With no repeated frame nothing is dropped, and the reference header is never decoded.
    if (map.repeated.empty())
    {
        return {};
    }
    const UserHeader reference =
        UserHeader::Decode(io::SampleHandle(samples[map.referenceIndex]).GetUserData());
    const double frequency = reference.frequency.GetValue();
    // A bad frequency at the reference disables the grid for the whole track, even if other
    // samples carry a usable one.
    if (!GivesFrameGrid(frequency))
    {
        return KeepFirstOfEveryFrame(map.repeated);
    }
    const int64_t referenceFrame = map.frames[map.referenceIndex];
    const int64_t referenceArrival = reference.arrivalTime;
    // At 25 Hz the period is 40 ms.
    const double period = 1000.0 / frequency;
    // The phase is rounded to whole milliseconds, because arrivals and the expected times are
    // integers.
    const int64_t phase = std::llround(EstimateArrivalPhase(map.arrivals, frequency, referenceArrival).phase);

    std::vector<std::size_t> drops;
    for (const auto& [frame, indexes] : map.repeated)
    {
        // With reference frame 100 arriving at 5000 at 25 Hz, frame 103 is expected at 5000 + 3 *
        // 40 = 5120. The product is truncated toward zero.
        const int64_t expected =
            referenceArrival + static_cast<int64_t>(static_cast<double>(frame - referenceFrame) * period);
        AppendAllBut(indexes, NearestToGrid(indexes, map.arrivals, expected, phase), drops);
    }
    return drops;
}

void RemoveDuplicateFrames(std::vector<io::SampleHandle>& samples)
{
    std::vector<std::size_t> drops = FindDuplicateSamples(samples);
    if (drops.empty())
    {
        return;
    }
    // The drops come frame by frame in frame order, so they need not be ascending. Sorting them
    // lets one forward pass skip each one.
    std::sort(drops.begin(), drops.end());
    std::vector<io::SampleHandle> kept;
    // The drops are distinct valid indexes, because each index belongs to one frame and the kept
    // one is excluded, so this subtraction cannot underflow.
    kept.reserve(samples.size() - drops.size());
    auto nextDrop = drops.begin();
    for (std::size_t index = 0; index < samples.size(); ++index)
    {
        if (nextDrop != drops.end() && *nextDrop == index)
        {
            ++nextDrop;
            continue;
        }
        // Moving out empties the old handles, which are replaced as a whole right after the loop.
        kept.push_back(std::move(samples[index]));
    }
    samples = std::move(kept);
}

namespace
{

int64_t FrameOf(const UserHeader& header)
{
    // Signed, so that frame differences and the day shift below can go negative safely.
    return static_cast<int64_t>(time::SamplesSinceMidnight(header.timecode, header.frequency.GetValue()));
}

// A track that runs past midnight counts on into the next day: a frame more than half a day before the
// track's first one lies after midnight.
int64_t OnTheTrackDay(int64_t frame, int64_t firstFrame, const UserHeader& header)
{
    const auto day = static_cast<int64_t>(time::SamplesPerDay(header.timecode, header.frequency.GetValue()));
    // With a day of 2,160,000 frames and a first frame of 2,159,990, a later frame 5 lies more
    // than 1,080,000 below it. It becomes 2,160,005.
    return frame + day / 2 < firstFrame ? frame + day : frame;
}

// The sample of the lowest frame that has no repeat, else 0.
std::size_t FindReferenceIndex(const std::vector<int64_t>& frames, const RepeatedFrames& repeated,
                               const std::unordered_map<int64_t, std::size_t>& firstIndexOfFrame)
{
    int64_t lowest = std::numeric_limits<int64_t>::max();
    std::size_t reference = 0;
    bool found = false;
    for (const int64_t frame : frames)
    {
        // This skips repeated frames and any frame not below the current lowest. The found flag
        // lets the first eligible frame be taken even when it equals the int64 maximum.
        if (repeated.contains(frame) || (found && frame >= lowest))
        {
            continue;
        }
        lowest = frame;
        // at() finds every frame here, because each one was inserted into firstIndexOfFrame while
        // the frames were mapped.
        reference = firstIndexOfFrame.at(frame);
        found = true;
    }
    return reference;
}

} // namespace

SampleFrameMap MapFramesToSamples(const std::vector<io::SampleHandle>& samples)
{
    SampleFrameMap map;
    map.frames.reserve(samples.size());
    map.arrivals.reserve(samples.size());
    std::unordered_map<int64_t, std::size_t> firstIndexOfFrame;
    for (std::size_t index = 0; index < samples.size(); ++index)
    {
        // Read through a copy of the handle, which keeps the header only for this line: a long track's
        // handles would otherwise hold every header until the track is written.
        const UserHeader header = UserHeader::Decode(io::SampleHandle(samples[index]).GetUserData());
        // Every later frame is placed relative to the first sample's frame, not the previous
        // sample's.
        const int64_t frame =
            map.frames.empty() ? FrameOf(header) : OnTheTrackDay(FrameOf(header), map.frames.front(), header);
        map.frames.push_back(frame);
        map.arrivals.push_back(header.arrivalTime);
        // try_emplace records only the first index of a frame. On a repeat it leaves the stored
        // index as it is.
        const auto [first, isNew] = firstIndexOfFrame.try_emplace(frame, index);
        if (isNew)
        {
            continue;
        }
        std::vector<std::size_t>& indexes = map.repeated[frame];
        // The first repeat seeds the list with the frame's first index, so each list begins with
        // the earliest sample and stays in sample order.
        if (indexes.empty())
        {
            indexes.push_back(first->second);
        }
        indexes.push_back(index);
    }
    map.referenceIndex = FindReferenceIndex(map.frames, map.repeated, firstIndexOfFrame);
    return map;
}

RepeatedFrames MapRepeatedFrames(const std::vector<io::SampleHandle>& samples)
{
    return MapFramesToSamples(samples).repeated;
}

namespace
{

constexpr int kMaximumIterations = 30;

// Distance of m to the nearest multiple of the period.
double DistanceToGrid(double m, double period)
{
    const double below = std::floor(m / period);
    // For m = 95 and period 40: below is 2, the choices are 15 and 25, and the result is 15. The
    // floor also handles a negative m: -5 gives -1 below, and the choices are 35 and 5.
    return std::min(m - below * period, (below + 1.0) * period - m);
}

double GridCost(const std::vector<int64_t>& arrivals, int64_t reference, double phase, double period,
                double halfPeriod)
{
    double cost = 0.0;
    for (const int64_t arrival : arrivals)
    {
        const double m = static_cast<double>(arrival - reference) + phase;
        // Dividing by half a period keeps each arrival's term between 0 and 1. The squares weigh
        // far-off arrivals more.
        const double relative = DistanceToGrid(m, period) / halfPeriod;
        cost += relative * relative;
    }
    return cost;
}

} // namespace

PhaseEstimate EstimateArrivalPhase(const std::vector<int64_t>& arrivals, double frequency, int64_t reference)
{
    const double period = 1000.0 / frequency;
    const double halfPeriod = period * 0.5;
    double step = halfPeriod;
    double phase = 0.0;
    PhaseEstimate best;
    bool first = true;
    double previousRounded = 0.0;
    for (int iteration = 0;;)
    {
        const double cost = GridCost(arrivals, reference, phase, period, halfPeriod);
        // The first evaluation is always kept. After that, a lower cost moves the best forward in
        // the same direction, and a cost that is not lower returns to the best phase and reverses
        // direction.
        if (first || cost < best.cost)
        {
            best = {cost, phase};
            first = false;
        }
        else
        {
            step = -step;
            phase = best.phase;
        }
        // The step halves every round: at 25 Hz, candidates move by 10, then 5, then 2.5 ms, and
        // so on.
        step *= 0.5;
        phase += step;
        const double rounded = std::round(100.0 * phase) / 100.0;
        // The short-circuit skips the count on an early stop. The final candidate is never
        // evaluated, so best holds the last phase that was actually costed.
        if (rounded == previousRounded || ++iteration == kMaximumIterations)
        {
            break;
        }
        previousRounded = rounded;
    }
    return best;
}

} // namespace zu::dlvo::exporter
