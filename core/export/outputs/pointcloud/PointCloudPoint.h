#pragma once

#include <cstdint>

namespace zu::dlvo::exporter::pointcloud
{

// One point of a recorded point cloud, in the order of the sample's JSON array.
struct PointCloudPoint
{
    double id = 0.0;
    int32_t level = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

} // namespace zu::dlvo::exporter::pointcloud
