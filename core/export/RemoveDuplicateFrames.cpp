#include "export/RemoveDuplicateFrames.h"

#include "export/ArrivalPhase.h"
#include "export/SampleFrameMap.h"
#include "io/UserHeader.h"
#include "log/Log.h"
#include "time/FrameRate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace zu::dlvo::exporter
{
namespace
{

bool GivesFrameGrid(double frequency)
{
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
        AppendAllBut(indexes, indexes.front(), drops);
    }
    return drops;
}

// Of the frame's samples, the first one nearest to where the grid expects the frame.
std::size_t NearestToGrid(const std::vector<std::size_t>& indexes, const std::vector<int64_t>& arrivals,
                          int64_t expected, int64_t phase)
{
    std::size_t kept = indexes.front();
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
    if (map.repeated.empty())
    {
        return {};
    }
    const UserHeader reference =
        UserHeader::Decode(io::SampleHandle(samples[map.referenceIndex]).GetUserData());
    const double frequency = reference.frequency.GetValue();
    if (!GivesFrameGrid(frequency))
    {
        return KeepFirstOfEveryFrame(map.repeated);
    }
    const int64_t referenceFrame = map.frames[map.referenceIndex];
    const int64_t referenceArrival = reference.arrivalTime;
    const double period = 1000.0 / frequency;
    const int64_t phase = std::llround(EstimateArrivalPhase(map.arrivals, frequency, referenceArrival).phase);

    std::vector<std::size_t> drops;
    for (const auto& [frame, indexes] : map.repeated)
    {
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
    std::sort(drops.begin(), drops.end());
    std::vector<io::SampleHandle> kept;
    kept.reserve(samples.size() - drops.size());
    auto nextDrop = drops.begin();
    for (std::size_t index = 0; index < samples.size(); ++index)
    {
        if (nextDrop != drops.end() && *nextDrop == index)
        {
            ++nextDrop;
            continue;
        }
        kept.push_back(std::move(samples[index]));
    }
    samples = std::move(kept);
}

} // namespace zu::dlvo::exporter
