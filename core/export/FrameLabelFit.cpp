/*
 * Decides, before any camera output is written, whether a running frame number puts the track's
 * labels on every switched-on output's time axis. KeyedLabelsOf reduces the labels to distinct
 * ascending ones plus one frame rate; FirstMisfit walks them in order through Misfit, which checks
 * each against its predecessor. FrameLabelsFitOutputs calls these checks, and a single refusal
 * record names the start number and the first reason.
 */
#include "export/FrameLabelFit.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/outputs/alembic/CameraArchive.h"
#include "export/outputs/fbx/FbxConventions.h"
#include "export/outputs/usd/ExportCameraUsd.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zu::dlvo::exporter
{
namespace
{

// The labels the outputs key (each label's first sample), ascending, and the rate the stages and FBX
// scenes are written at: the frequency of the last of those samples.
struct KeyedLabels
{
    std::vector<uint64_t> ascending;
    double frameRate = 0.0;
};

// The set drops repeats and sorts at once; the rate is overwritten at each newly seen label, so it
// ends as the frequency of the last sample in recording order that brought a new label.
KeyedLabels KeyedLabelsOf(const TrackLabels& labels)
{
    KeyedLabels keyed;
    std::set<uint64_t> seen;
    for (const std::optional<SampleLabel>& sample : labels.samples)
    {
        if (sample && seen.insert(sample->label).second)
        {
            keyed.frameRate = sample->frequency;
        }
    }
    keyed.ascending.assign(seen.begin(), seen.end());
    return keyed;
}

std::string RateText(double frameRate)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g frames per second", frameRate);
    return text;
}

bool IsExactTimeCode(uint64_t label)
{
    // 2^64 as a double; a time code at or above it cannot be cast back to uint64_t.
    constexpr double kTwoTo64 = 18446744073709551616.0;
    const double timeCode = usd::StageTimeCode(label);
    // The label fits only if its double time code converts back to the very same label; a label
    // the double cannot hold exactly fails here.
    return timeCode < kTwoTo64 && static_cast<uint64_t>(timeCode) == label;
}

double AlembicSeconds(uint64_t label, double frameRate)
{
    return alembic::SecondsOfTimeCode(usd::StageTimeCode(label), frameRate);
}

// The key time in ticks; the largest tick is where the time axis saturates, so no key may sit there.
int64_t FbxTicks(uint64_t label, double frameRate)
{
    // Derived from the same stage time code as USD and Alembic, so all three outputs place a label
    // from one value.
    return fbx::KeyTimeOfFrame(usd::StageTimeCode(label), frameRate).Ticks();
}

// Why the label, keyed after the one before it (if any), does not fit an output switched on.
std::optional<std::string> Misfit(uint64_t label, std::optional<uint64_t> before, double frameRate,
                                  const LabelledOutputs& outputs)
{
    const std::string named = "frame label " + std::to_string(label);
    // Checked first, since the Alembic and FBX times below are both computed from this time code.
    if ((outputs.usd || outputs.alembic) && !IsExactTimeCode(label))
    {
        return named + " has no exact USD time code";
    }
    // A rate that is no finite positive number gives no Alembic times at all; the stage reports it.
    const bool alembicTimes = outputs.alembic && std::isfinite(frameRate) && frameRate > 0.0;
    // The negated comparison also refuses NaN seconds; two labels whose seconds come out equal at
    // a coarse rate fail here.
    if (alembicTimes && before && !(AlembicSeconds(label, frameRate) > AlembicSeconds(*before, frameRate)))
    {
        return "frame labels " + std::to_string(*before) + " and " + std::to_string(label) +
               " fall on one Alembic time at " + RateText(frameRate);
    }
    if (outputs.fbx)
    {
        const int64_t ticks = FbxTicks(label, frameRate);
        // A label whose ticks do not rise past its predecessor's has saturated or collided on the
        // tick axis, and is reported as past it.
        if (ticks == std::numeric_limits<int64_t>::max() || (before && ticks <= FbxTicks(*before, frameRate)))
        {
            return named + " is past the FBX time axis at " + RateText(frameRate);
        }
    }
    return std::nullopt;
}

std::optional<std::string> FirstMisfit(const KeyedLabels& keyed, const LabelledOutputs& outputs)
{
    std::optional<uint64_t> before;
    // Labels are ascending, so each is compared only with the one before it; the first misfit ends
    // the walk.
    for (const uint64_t label : keyed.ascending)
    {
        if (std::optional<std::string> misfit = Misfit(label, before, keyed.frameRate, outputs))
        {
            return misfit;
        }
        before = label;
    }
    return std::nullopt;
}

void RefuseStartNumber(const FrameLabelling& labelling, const std::string& reason)
{
    // The record quotes the preference key and its signed value, so a negative start number shows
    // as it was set.
    error::Report(error::Error(error::value::kFrameLabelsOffTimeAxis, error::ExportCategory,
                               std::string("\"") + keys::kKeyframeCustomLabelingStartNumber + "\" " +
                                   std::to_string(labelling.startNumber) + " is refused: " + reason +
                                   "; no camera output is written"));
}

} // namespace

LabelledOutputs ReadLabelledOutputs(const containers::ICompoundObject* preferences)
{
    const auto on = [preferences](const char* key) { return GetPreference<bool>(preferences, key); };
    LabelledOutputs outputs;
    outputs.usd = on(keys::kExportCameraUSD);
    outputs.alembic = on(keys::kExportCameraAlembic);
    outputs.fbx = on(keys::kExportCameraFBX) || on(keys::kExportCameraFBXNuke);
    // The outputs with no axis limit count too, so with only JSON or EXR on the start number is
    // still checked for negative labels.
    outputs.any = outputs.usd || outputs.alembic || outputs.fbx || on(keys::kExportCameraJSON) ||
                  on(keys::kExportLensDistortionMapsEXR) || on(keys::kExportLensUndistortionMapsEXR);
    return outputs;
}

bool FrameLabelsFitOutputs(const TrackLabels& labels, const FrameLabelling& labelling,
                           const LabelledOutputs& outputs)
{
    // Labels by timecode, or a track with no camera output on, pass with no record.
    if (labelling.byTimecode || !outputs.any)
    {
        return true;
    }
    // Tested apart, because BelowZero ignores a negative start number and would not report it.
    if (labelling.startNumber < 0)
    {
        RefuseStartNumber(labelling, "frame labels are 0 or more");
        return false;
    }
    // Example: start number 1 with a sample two frames before the range start gives running label
    // -1, wrapped to 2^64 - 1.
    if (labels.belowZero)
    {
        RefuseStartNumber(labelling, "frame label " + std::to_string(*labels.belowZero) + " is below 0");
        return false;
    }
    // Runs last, once every label is known to be 0 or more.
    if (const std::optional<std::string> misfit = FirstMisfit(KeyedLabelsOf(labels), outputs))
    {
        RefuseStartNumber(labelling, *misfit);
        return false;
    }
    return true;
}

} // namespace zu::dlvo::exporter
