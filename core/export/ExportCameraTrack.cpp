#include "export/ExportCameraTrack.h"

#include "export/CameraTrackNames.h"
#include "export/ExportCameraFbx.h"
#include "export/ExportCameraJson.h"
#include "export/ExportCameraUsd.h"
#include "export/ExportLensMapsExr.h"

namespace zu::dlvo::exporter
{

void ExportCameraTrack(const std::vector<io::SampleHandle>& samples, std::string_view track,
                       const OutputConfig& output, const time::TimecodeRange& range,
                       const containers::ICompoundObject* preferences)
{
    if (!app::IsCameraTrack(track))
    {
        return;
    }
    const std::string base = output.GetFilePath("", "Camera", range);
    ExportCameraUsd(samples, base, range, preferences);
    ExportCameraFbx(samples, base, range, preferences);
    ExportCameraJson(samples, base, range, preferences);
    ExportLensMapsExr(samples, output, range, preferences);
}

} // namespace zu::dlvo::exporter
