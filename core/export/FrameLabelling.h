#pragma once

#include "zu/containers/ICompoundObject.h"

#include <cstdint>

namespace zu::dlvo::exporter
{

// How every output of a camera track numbers its samples: read from the preferences once per track and
// handed to each output, so that all of them label alike.
struct FrameLabelling
{
    // "UseTimecodeForKeyFrameLabeling": label by the samples since 00:00:00:00.
    bool byTimecode = false;
    // "KeyframeCustomLabelingStartNumber" as the preferences hold it. The track's export refuses a
    // value whose labels do not fit its outputs (a negative one among them) before any output uses it.
    int64_t startNumber = 1;

    // The first label of the running number.
    uint64_t StartLabel() const { return static_cast<uint64_t>(startNumber); }
};

FrameLabelling ReadFrameLabelling(const containers::ICompoundObject* preferences);

} // namespace zu::dlvo::exporter
