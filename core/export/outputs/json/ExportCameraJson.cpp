/*
 * Exports the JSON camera track. The preference gate and the empty-input check run first; then a
 * CameraJsonView sized for the sample count is fed every sample in order. The shorter overload
 * passes no cache of fits, so each lens model is fitted on its own.
 */
#include "export/outputs/json/ExportCameraJson.h"

#include "export/ExportErrors.h"
#include "export/outputs/json/CameraJsonView.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"

namespace zu::dlvo::exporter::json
{

void ExportCameraJson(const std::vector<io::SampleHandle>& samples, const std::string& base,
                      const time::TimecodeRange& range, const FrameLabelling& labelling,
                      const containers::ICompoundObject* preferences)
{
    ExportCameraJson(samples, base, range, labelling, preferences, nullptr);
}

void ExportCameraJson(const std::vector<io::SampleHandle>& samples, const std::string& base,
                      const time::TimecodeRange& range, const FrameLabelling& labelling,
                      const containers::ICompoundObject* preferences,
                      const std::shared_ptr<optics::ReciprocalFitCache>& fits)
{
    // The preference is read before the empty check, so a disabled export reports nothing even
    // when there are no samples.
    const bool enabled = GetPreference<bool>(preferences, keys::kExportCameraJSON);
    if (!enabled)
    {
        return;
    }
    if (samples.empty())
    {
        ReportNoData();
        return;
    }
    // With byTimecode set, the view labels frames by timecode; otherwise it is given the
    // labelling's start label.
    CameraJsonView view(base, range,
                        labelling.byTimecode ? CameraJsonView::kLabelByTimecode : labelling.StartLabel(),
                        samples.size(), fits);
    for (const io::SampleHandle& sample : samples)
    {
        // A passing copy, as the other outputs read the track.
        view.AddSample(io::SampleHandle(sample));
    }
}

} // namespace zu::dlvo::exporter::json
