#include "export/ExportCameraTrack.h"

#include "export/FrameLabelFit.h"
#include "export/FrameLabelling.h"
#include "export/FrameLabels.h"
#include "export/StageFormatRegistry.h"
#include "export/TrackQuery.h"
#include "export/outputs/exr/ExportLensMapsExr.h"
#include "export/outputs/fbx/ExportCameraFbx.h"
#include "export/outputs/json/ExportCameraJson.h"
#include "export/outputs/usd/ExportCameraUsd.h"
#include "optics/ReciprocalFitCache.h"

namespace zu::dlvo::exporter
{
namespace
{

void ExportEveryFormat(const std::vector<io::SampleHandle>& samples, const OutputConfig& output,
                       const time::TimecodeRange& range, const FrameLabelling& labelling,
                       const containers::ICompoundObject* preferences)
{
    const std::string base = output.GetFilePath("", "Camera", range);
    usd::ExportCameraUsd(samples, base, range, labelling, preferences, GetStageFormatRegistry());
    fbx::ExportCameraFbx(samples, base, range, labelling, preferences);
    // The JSON track and the lens maps fit each lens state once between them.
    const auto fits = std::make_shared<optics::ReciprocalFitCache>();
    json::ExportCameraJson(samples, base, range, labelling, preferences, fits);
    exr::ExportLensMapsExr(samples, output, range, labelling, preferences, fits);
}

} // namespace

void ExportCameraTrack(const std::vector<io::SampleHandle>& samples, std::string_view track,
                       const OutputConfig& output, const time::TimecodeRange& range,
                       const containers::ICompoundObject* preferences)
{
    if (!IsCameraTrack(track))
    {
        return;
    }
    const FrameLabelling labelling = ReadFrameLabelling(preferences);
    const TrackLabels labels = LabelTrack(samples, range, labelling);
    // A start number that would key samples together, out of order or at another label in some output
    // is refused before any output is written.
    if (!FrameLabelsFitOutputs(labels, labelling, ReadLabelledOutputs(preferences)))
    {
        return;
    }
    // Every output keeps one sample per label: samples that meet on a label are reported and all but the
    // first left out, the same ones in every format.
    const std::vector<std::size_t> shared = FindSharedFrameLabels(labels);
    if (shared.empty())
    {
        ExportEveryFormat(samples, output, range, labelling, preferences);
        return;
    }
    ExportEveryFormat(WithoutSamples(samples, shared), output, range, labelling, preferences);
}

} // namespace zu::dlvo::exporter
