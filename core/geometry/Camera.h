#pragma once

#include "geometry/LensEncoder.h"
#include "geometry/Optical.h"
#include "geometry/Transform.h"
#include "geometry/ZuCameraModelParams.h"

namespace zu::utility::geometry
{

// One camera sample: pose, optics, lens encoders and lens model. A default camera is all zero; the
// payload of a camera-track sample is its text archive.
struct Camera
{
    Transform transform;
    Optical optical;
    LensEncoder lensEncoder;
    ZuCameraModelParams modelParams;

    // Centres the frustum on the optical axis, keeping the focal length (sensor width times the first
    // lens parameter, estimated from the frustum when 0). A sensor without size is logged and leaves
    // the camera unchanged.
    void MakeSymmetric();
    // The same after dividing the focal length by scale (scale <= 0 keeps it). The sensor is checked
    // first, so a sensor without size changes nothing at all.
    void MakeSymmetric(double scale);

    // Transform, optics, lens encoders, lens model, each by its own rule.
    friend bool operator==(const Camera& left, const Camera& right);
};

} // namespace zu::utility::geometry
