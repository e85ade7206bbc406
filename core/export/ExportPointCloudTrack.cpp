#include "export/ExportPointCloudTrack.h"

namespace zu::dlvo::exporter
{

void ExportPointCloudTrack(const OutputConfig& output, PointCloudFormats formats,
                           const std::vector<io::SampleHandle>& samples)
{
    const std::string base = output.GetFilePath("", "PointCloud", time::TimecodeRange());
    (void)formats;
    (void)samples;
    (void)base;
}

} // namespace zu::dlvo::exporter
