/*
 * Sends a point-cloud track's samples, in recording order, to one PointCloudExporter built on the
 * "PointCloud" file path and the chosen formats.
 */
#include "export/ExportPointCloudTrack.h"

#include "export/views/PointCloudExporter.h"

namespace zu::dlvo::exporter
{

void ExportPointCloudTrack(const OutputConfig& output, PointCloudFormats formats,
                           const std::vector<io::SampleHandle>& samples)
{
    PointCloudExporter exporter(output.GetFilePath("", "PointCloud", time::TimecodeRange()), formats);
    // No sample is filtered here, invalid ones included.
    for (const io::SampleHandle& sample : samples)
    {
        exporter.ExportSample(sample);
    }
}

} // namespace zu::dlvo::exporter
