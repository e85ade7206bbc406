#include "export/ExportCameraTrack.h"

#include "export/FrameLabels.h"
#include "export/StageFormatRegistry.h"
#include "export/TrackQuery.h"
#include "export/outputs/exr/ExportLensMapsExr.h"
#include "export/outputs/fbx/ExportCameraFbx.h"
#include "export/outputs/json/ExportCameraJson.h"
#include "export/outputs/usd/ExportCameraUsd.h"
#include "optics/ReciprocalFitCache.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"

namespace zu::dlvo::exporter
{
namespace
{

void ExportEveryFormat(const std::vector<io::SampleHandle>& samples, const OutputConfig& output,
                       const time::TimecodeRange& range, const containers::ICompoundObject* preferences)
{
    const std::string base = output.GetFilePath("", "Camera", range);
    usd::ExportCameraUsd(samples, base, range, preferences, GetStageFormatRegistry());
    fbx::ExportCameraFbx(samples, base, range, preferences);
    // The JSON track and the lens maps fit each lens state once between them.
    const auto fits = std::make_shared<optics::ReciprocalFitCache>();
    json::ExportCameraJson(samples, base, range, preferences, fits);
    exr::ExportLensMapsExr(samples, output, range, preferences, fits);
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
    // Every output keeps one sample per label: samples that meet on a label are reported and all but the
    // first left out, the same ones in every format.
    const bool byTimecode = GetPreference<bool>(preferences, keys::kUseTimecodeForKeyFrameLabeling);
    const auto startLabel =
        static_cast<uint64_t>(GetPreference<int64_t>(preferences, keys::kKeyframeCustomLabelingStartNumber));
    const std::vector<std::size_t> shared = FindSharedFrameLabels(samples, range, byTimecode, startLabel);
    if (shared.empty())
    {
        ExportEveryFormat(samples, output, range, preferences);
        return;
    }
    ExportEveryFormat(WithoutSamples(samples, shared), output, range, preferences);
}

} // namespace zu::dlvo::exporter
