#pragma once

#include "export/FeedCameraView.h"
#include "io/UserHeader.h"
#include "zu/testing/CameraTrackBuilder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zu::testing
{

// Stands between the export's FeedCameraView and a camera view: it hands every call on and keeps each
// label the view gives out, so tests check the labelling while the samples take the export's own path,
// validity and capacity checks included.
template <class View>
class LabelKeepingView
{
public:
    explicit LabelKeepingView(View& view) : view_(view) {}

    uint64_t FrameLabel(const dlvo::UserHeader& header)
    {
        labels_.push_back(view_.FrameLabel(header));
        return labels_.back();
    }

    void AddSample(std::span<const uint8_t> payload, uint64_t label) { view_.AddSample(payload, label); }

    std::size_t RecordCount() const { return view_.RecordCount(); }

    const std::vector<uint64_t>& Labels() const { return labels_; }

private:
    View& view_;
    std::vector<uint64_t> labels_;
};

// Feeds every sample of a track to a camera view through the export's FeedCameraView and returns the
// label of each sample the view labelled.
template <class View>
std::vector<uint64_t> FeedView(View& view, CameraTrackBuilder& track)
{
    LabelKeepingView<View> keeping(view);
    dlvo::exporter::FeedCameraView(keeping, track.Handles());
    return keeping.Labels();
}

} // namespace zu::testing
