#pragma once

#include "export/FrameLabelling.h"
#include "export/FrameLabels.h"
#include "zu/containers/ICompoundObject.h"

namespace zu::dlvo::exporter
{

// The camera outputs that are switched on, by their time axis: the stages key doubles (USD time codes,
// Alembic seconds), FBX keys 64-bit ticks; the JSON frame numbers and the EXR file numbers hold any
// 64-bit label.
struct LabelledOutputs
{
    bool usd = false;
    bool alembic = false;
    bool fbx = false;
    // Any camera output at all, these or the JSON track and the lens maps.
    bool any = false;
};

LabelledOutputs ReadLabelledOutputs(const containers::ICompoundObject* preferences);

// Whether the running number puts the track's samples on the time axis of every switched-on output:
// every label 0 or more, each stage time code exactly its label, and every output's time later for a
// later label, so that each sample keeps a key of its own. Otherwise one "Export" record refuses the
// start number, naming it and the first label that does not fit, and the answer is false. Labels by
// timecode (at most two days of samples) always fit.
bool FrameLabelsFitOutputs(const TrackLabels& labels, const FrameLabelling& labelling,
                           const LabelledOutputs& outputs);

} // namespace zu::dlvo::exporter
