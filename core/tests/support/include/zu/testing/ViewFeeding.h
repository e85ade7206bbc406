#pragma once

#include "io/UserHeader.h"
#include "zu/testing/CameraTrackBuilder.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zu::testing
{

// Feeds every sample of a track to a camera view as the export entries do (header, label, payload) and
// returns the label of each sample, so tests can check the labelling too.
template <class View>
std::vector<uint64_t> FeedView(View& view, CameraTrackBuilder& track)
{
    std::vector<uint64_t> labels;
    for (const io::SampleHandle& handle : track.Handles())
    {
        const dlvo::UserHeader header = dlvo::UserHeader::Decode(handle.GetUserData());
        labels.push_back(view.FrameLabel(header));
        const auto [size, data] = handle.GetData();
        if (size > 0)
            view.AddSample(std::span<const uint8_t>(data, size), labels.back());
    }
    return labels;
}

} // namespace zu::testing
