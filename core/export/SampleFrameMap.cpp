#include "export/SampleFrameMap.h"

#include "io/UserHeader.h"
#include "time/SampleCount.h"

#include <limits>
#include <unordered_map>

namespace zu::dlvo::exporter
{
namespace
{

int64_t FrameOf(const UserHeader& header)
{
    return static_cast<int64_t>(time::SamplesSinceMidnight(header.timecode, header.frequency.GetValue()));
}

// A track that runs past midnight counts on into the next day: a frame more than half a day before the
// track's first one lies after midnight.
int64_t OnTheTrackDay(int64_t frame, int64_t firstFrame, const UserHeader& header)
{
    const auto day = static_cast<int64_t>(time::SamplesPerDay(header.timecode, header.frequency.GetValue()));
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
        if (repeated.contains(frame) || (found && frame >= lowest))
        {
            continue;
        }
        lowest = frame;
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
        const int64_t frame =
            map.frames.empty() ? FrameOf(header) : OnTheTrackDay(FrameOf(header), map.frames.front(), header);
        map.frames.push_back(frame);
        map.arrivals.push_back(header.arrivalTime);
        const auto [first, isNew] = firstIndexOfFrame.try_emplace(frame, index);
        if (isNew)
        {
            continue;
        }
        std::vector<std::size_t>& indexes = map.repeated[frame];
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

} // namespace zu::dlvo::exporter
