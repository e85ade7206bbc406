#pragma once

#include "api/OutputConfig.h"
#include "api/PointCloudFormats.h"
#include "io/SampleHandle.h"

#include <vector>

namespace zu::dlvo::exporter::pointcloud
{

// Writes every sample of the "PointCloud" track to the track's one base path (so the last sample's
// points remain), as PTS and/or FBX by the formats.
void ExportPointCloudTrack(const OutputConfig& output, PointCloudFormats formats,
                           const std::vector<io::SampleHandle>& samples);

} // namespace zu::dlvo::exporter::pointcloud
