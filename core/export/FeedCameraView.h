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
// (the capacity the entries give their views). The view tells its count through RecordCount().
template <class View>
void FeedCameraView(View& view, const std::vector<io::SampleHandle>& samples)
{
    for (const io::SampleHandle& sample : samples)
    {
        if (!sample.IsValid() || view.RecordCount() >= samples.size())
        {
            continue;
        }
        // A passing copy reads the sample for this step only: the track's handles keep no header or
        // payload from one output to the next.
        const io::SampleHandle passing(sample);
        const uint64_t label = view.FrameLabel(UserHeader::Decode(passing.GetUserData()));
        const auto [size, bytes] = passing.GetData();
        if (size != 0)
        {
            view.AddSample(std::span<const uint8_t>(bytes, size), label);
        }
    }
}

} // namespace zu::dlvo::exporter
