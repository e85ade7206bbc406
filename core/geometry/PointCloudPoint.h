#pragma once

#include <cstdint>

namespace zu::utility::geometry
{

// One point of a recorded point cloud, in the order of the sample's JSON array. The point-cloud output
// reads it and the FBX writer writes it, so it sits below both.
struct PointCloudPoint
{
    double id = 0.0;
    int32_t level = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

} // namespace zu::utility::geometry
