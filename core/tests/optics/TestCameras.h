#pragma once

#include "geometry/Camera.h"

namespace zu::optics::testing
{

// A recorded 1920 x 1080 camera on a 36 x 24 mm sensor whose optics agree with its lens record.
// Parameters: focal and centre, then the given first coefficients, the rest zero.
inline zu::utility::geometry::Camera MakeTestCamera(int type, std::initializer_list<double> coefficients = {})
{
    zu::utility::geometry::Camera camera;
    auto& params = camera.modelParams;
    params.distortionType = type;
    params.resolution = {1920, 1080};
    params.sizePairs[0] = {0.036, 0.024};
    params.sizePairs[1] = {0.030, 0.020};
    params.sizePairs[2] = {0.001, -0.002};
    params.sizePairs[3] = {0.036, 0.024};
    params.sizePairs[4] = {0.0, 0.0};
    params.sizePairs[5] = {0.036, 0.024};
    params.parameters.fill(0.0);
    params.parameters[0] = 0.9;
    params.parameters[1] = 0.9 * 1920.0 / 1080.0;
    params.parameters[2] = 0.5;
    params.parameters[3] = 0.5;
    int index = 4;
    for (const double coefficient : coefficients)
    {
        params.parameters[index++] = coefficient;
    }
    // {mapped, normalized} for zoom, focus, iris.
    params.lensValues = {35.0, 0.25, 2.5, 0.4, 2.8, 0.7};
    params.transform.translation[0] = 1.5;
    params.transform.translation[1] = -2.0;
    params.transform.translation[2] = 0.25;
    for (int i = 0; i < 3; ++i)
    {
        params.transform.rotation[i][i] = 1.0;
    }
    params.transform.rotation[0][1] = 0.125;

    camera.transform = params.transform;
    camera.optical.sensorSizeInMM[0] = 36.0;
    camera.optical.sensorSizeInMM[1] = 24.0;
    camera.optical.projectionCenterInNDC[0] = 0.5;
    camera.optical.projectionCenterInNDC[1] = 0.5;
    camera.lensEncoder.zoom = {0.25, 35.0};
    camera.lensEncoder.focus = {0.4, 2.5};
    camera.lensEncoder.iris = {0.7, 2.8};
    return camera;
}

} // namespace zu::optics::testing
