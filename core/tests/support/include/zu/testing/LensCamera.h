#pragma once

#include "geometry/Camera.h"

#include <vector>

namespace zu::testing
{

// A 16:9 camera whose frustum agrees with its lens record: focal (0.9, 1.6) and centre (0.5, 0.5) in
// relative units on a 36 x 20.25 mm sensor, so the frustum reaches 0.5 / focal either side. The lens type
// and its first coefficients are given.
inline utility::geometry::Camera MakeLensCamera(int type, const std::vector<double>& coefficients)
{
    utility::geometry::Camera camera;
    auto& params = camera.modelParams;
    params.distortionType = type;
    params.resolution = {1920, 1080};
    for (auto& pair : params.sizePairs)
    {
        pair = {0.036, 0.02025};
    }
    params.sizePairs[4] = {0.0, 0.0};
    params.parameters[0] = 0.9;
    params.parameters[1] = 1.6;
    params.parameters[2] = 0.5;
    params.parameters[3] = 0.5;
    int index = 4;
    for (const double coefficient : coefficients)
    {
        params.parameters[index++] = coefficient;
    }
    params.lensValues = {35.0, 0.25, 2.5, 0.5, 2.8, 0.75};
    for (int i = 0; i < 3; ++i)
    {
        params.transform.rotation[i][i] = 1.0;
    }
    camera.transform = params.transform;
    camera.optical.left = -0.5 / 0.9;
    camera.optical.right = 0.5 / 0.9;
    camera.optical.top = -0.5 / 1.6;
    camera.optical.bottom = 0.5 / 1.6;
    camera.optical.sensorSizeInMM[0] = 36.0;
    camera.optical.sensorSizeInMM[1] = 20.25;
    camera.optical.projectionCenterInNDC[0] = 0.5;
    camera.optical.projectionCenterInNDC[1] = 0.5;
    camera.lensEncoder.zoom = {0.25, 35.0};
    return camera;
}

} // namespace zu::testing
