/*
 * Exports a camera track as JSON through CameraJsonView when the preferences enable it. An empty
 * track reports that there is no data instead.
 */
#include "export/ExportCameraJson.h"

#include "export/ReportNoData.h"
#include "export/views/CameraJsonView.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"

namespace zu::dlvo::exporter
{

void ExportCameraJson(const std::vector<io::SampleHandle>& samples, const std::string& base,
                      const time::TimecodeRange& range, const containers::ICompoundObject* preferences)
{
    // Passes no fit cache, so callers without one get the same export.
    ExportCameraJson(samples, base, range, preferences, nullptr);
}

void ExportCameraJson(const std::vector<io::SampleHandle>& samples, const std::string& base,
                      const time::TimecodeRange& range, const containers::ICompoundObject* preferences,
                      const std::shared_ptr<optics::ReciprocalFitCache>& fits)
{
    // All three preferences are read before the enabled check, even when the export then returns.
    const bool enabled = GetPreference<bool>(preferences, keys::kExportCameraJSON);
    const bool byTimecode = GetPreference<bool>(preferences, keys::kUseTimecodeForKeyFrameLabeling);
    const auto startLabel =
        static_cast<uint64_t>(GetPreference<int64_t>(preferences, keys::kKeyframeCustomLabelingStartNumber));
    if (!enabled)
    {
        return;
    }
    if (samples.empty())
    {
        ReportNoData();
        return;
    }
    // Labels come from the timecode when that preference is set; otherwise they count up from the
    // custom start number. The sample count is given up front so the view knows the track's size.
    view::CameraJsonView view(base, range, byTimecode ? view::CameraJsonView::kLabelByTimecode : startLabel,
                              samples.size(), fits);
    for (const io::SampleHandle& sample : samples)
    {
        // A passing copy, as the other outputs read the track.
        view.AddSample(io::SampleHandle(sample));
    }
}

} // namespace zu::dlvo::exporter
