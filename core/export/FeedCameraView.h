#pragma once

#include "io/SampleHandle.h"
#include "io/UserHeader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zu::dlvo::exporter
{

// Hands every sample to a camera view that collects records (the USD and FBX views): each valid sample
// with a payload is labelled by its own header and added, until the view holds one record per sample
// (the capacity the entries give their views).
template <class View>
void FeedCameraView(View& view, const std::vector<io::SampleHandle>& samples)
{
    for (const io::SampleHandle& sample : samples)
    {
        if (!sample.IsValid() || view.Records().size() >= samples.size())
        {
            continue;
        }
        const uint64_t label = view.FrameLabel(UserHeader::Decode(sample.GetUserData()));
        const auto [size, bytes] = sample.GetData();
        if (size != 0)
        {
            view.AddSample(std::span<const uint8_t>(bytes, size), label);
        }
    }
}

} // namespace zu::dlvo::exporter
