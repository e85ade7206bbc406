#include "export/ExportCameraTrack.h"

#include "export/CameraTrackNames.h"
#include "export/ExportCameraJson.h"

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
    ExportCameraJson(samples, base, range, preferences);
}

} // namespace zu::dlvo::exporter
