/*
 * Writes a whole point-cloud track through one PointCloudExporter. Its file path comes from the
 * output config with an empty timecode range, so every sample targets the same files.
 */
#include "export/outputs/pointcloud/ExportPointCloudTrack.h"

#include "export/outputs/pointcloud/PointCloudExporter.h"

namespace zu::dlvo::exporter::pointcloud
{

void ExportPointCloudTrack(const OutputConfig& output, PointCloudFormats formats,
                           const std::vector<io::SampleHandle>& samples)
{
    PointCloudExporter exporter(output.GetFilePath("", "PointCloud", time::TimecodeRange()), formats);
    for (const io::SampleHandle& sample : samples)
    {
        exporter.ExportSample(sample);
    }
}

} // namespace zu::dlvo::exporter::pointcloud
