#pragma once

#include "geometry/Camera.h"
#include "time/Timecode.h"

#include <cstdint>

namespace zu::dlvo::exporter::json
{

// One frame of the JSON camera track: the decoded camera with the timecode, label and frequency of its
// sample.
struct CameraJsonRecord
{
    utility::geometry::Camera camera;
    time::Timecode timecode;
    uint64_t frameLabel = 0;
    double frequency = 0.0;
};

} // namespace zu::dlvo::exporter::json
