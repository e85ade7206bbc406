/*
 * Reads the lens-map switches, image width, pixel aspect and overscan from the preferences and
 * stops quietly when the gate is closed. It reports an invalid width, and otherwise an empty
 * sample list. If both checks pass, it builds one view that takes the cache of fits and runs it
 * over all samples in parallel. Worker errors go to the caller's reporter.
 */
#include "export/outputs/exr/ExportLensMapsExr.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/ExportErrors.h"
#include "export/ParallelApplyView.h"
#include "export/outputs/exr/DistortionMapEXRViewWithOverscan.h"
#include "optics/ReciprocalFitCache.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"

namespace zu::dlvo::exporter::exr
{
namespace
{

// Wider maps than this are no lens maps but a request for gigabytes (a large unsigned preference even
// reads as a negative width).
constexpr int32_t kWidestMap = 65535;

struct LensMapSettings
{
    bool distortion = false;
    bool undistortion = false;
    int32_t imageWidth = 0;
    double pixelAspect = 0.0;
    double overscan = 1.0;

    // A NaN pixel aspect fails the > 0.0 test and closes the gate too.
    bool IsGateOpen() const { return (distortion || undistortion) && imageWidth != 0 && pixelAspect > 0.0; }
};

LensMapSettings ReadSettings(const containers::ICompoundObject* preferences)
{
    LensMapSettings settings;
    settings.distortion = GetPreference<bool>(preferences, keys::kExportLensDistortionMapsEXR);
    settings.undistortion = GetPreference<bool>(preferences, keys::kExportLensUndistortionMapsEXR);
    settings.imageWidth = GetPreference<int32_t>(preferences, keys::kImageWidth);
    settings.pixelAspect = GetPreference<double>(preferences, keys::kPixelAspect);
    settings.overscan = GetPreference<double>(preferences, keys::kFrustumOverscanMultiplier);
    return settings;
}

} // namespace

// The new cache is shared only by this call's samples.
void ExportLensMapsExr(const std::vector<io::SampleHandle>& samples, const OutputConfig& output,
                       const time::TimecodeRange& range, const FrameLabelling& labelling,
                       const containers::ICompoundObject* preferences)
{
    // A lens holding still is fitted once for all its frames.
    ExportLensMapsExr(samples, output, range, labelling, preferences,
                      std::make_shared<optics::ReciprocalFitCache>());
}

void ExportLensMapsExr(const std::vector<io::SampleHandle>& samples, const OutputConfig& output,
                       const time::TimecodeRange& range, const FrameLabelling& labelling,
                       const containers::ICompoundObject* preferences,
                       const std::shared_ptr<optics::ReciprocalFitCache>& fits)
{
    const LensMapSettings settings = ReadSettings(preferences);
    if (!settings.IsGateOpen())
    {
        return;
    }
    // The gate is checked first, so width 0 is silent while a negative width, e.g. -5, passes the
    // gate and is reported here.
    if (settings.imageWidth < 1 || settings.imageWidth > kWidestMap)
    {
        error::Report(error::Error(error::value::kFailed, error::ExrCategory, "image width is invalid"));
        return;
    }
    if (samples.empty())
    {
        ReportNoData();
        return;
    }
    DistortionMapEXRViewWithOverscan view(settings.imageWidth, settings.pixelAspect, output,
                                          settings.distortion, settings.undistortion, range,
                                          labelling.byTimecode, labelling.StartLabel(), settings.overscan);
    view.SetReciprocalFits(fits);
    // The workers report into the caller's list; the caller's own scope stays open for the whole loop.
    const std::shared_ptr<error::ErrorReporter> reporter = error::GetErrorReporter();
    ParallelApplyView(view, samples, reporter);
}

} // namespace zu::dlvo::exporter::exr
