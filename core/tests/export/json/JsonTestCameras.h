#pragma once

#include "geometry/Camera.h"

namespace zu::dlvo::exporter::json::testing
{

// A 16:9 camera on a 36 x 20.25 mm sensor with the Fov lens model (type 0) on the same sensor, so the
// model's parameters come back as recorded: focal (0.75, 1.5), centre (0.5, 0.5), K1 0.25, nodal point 0.
// Values are exact binary fractions, so the JSON texts are short.
inline utility::geometry::Camera MakeFovCamera()
{
    utility::geometry::Camera camera;
    camera.transform.translation[0] = 1.5;
    camera.transform.translation[1] = -2.0;
    camera.transform.translation[2] = 0.25;
    for (int i = 0; i < 3; ++i)
    {
        camera.transform.rotation[i][i] = 1.0;
    }
    camera.transform.rotation[0][1] = 0.125;
    camera.optical.left = -0.5;
    camera.optical.right = 0.5;
    camera.optical.top = -0.28125;
    camera.optical.bottom = 0.28125;
    camera.optical.sensorSizeInMM[0] = 36.0;
    camera.optical.sensorSizeInMM[1] = 20.25;
    camera.optical.projectionCenterInNDC[0] = 0.5;
    camera.optical.projectionCenterInNDC[1] = 0.5;
    camera.lensEncoder.zoom = {0.25, 35.0};
    camera.lensEncoder.focus = {0.5, 2.5};
    camera.lensEncoder.iris = {0.75, 2.8};

    auto& params = camera.modelParams;
    params.distortionType = 0;
    params.resolution = {1920, 1080};
    for (auto& pair : params.sizePairs)
    {
        pair = {0.036, 0.02025};
    }
    params.sizePairs[4] = {0.0, 0.0};
    params.parameters[0] = 0.75;
    params.parameters[1] = 1.5;
    params.parameters[2] = 0.5;
    params.parameters[3] = 0.5;
    params.parameters[4] = 0.25;
    params.lensValues = {35.0, 0.25, 2.5, 0.5, 2.8, 0.75};
    params.transform = camera.transform;
    return camera;
}

} // namespace zu::dlvo::exporter::json::testing
