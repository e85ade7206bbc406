#pragma once

#include "geometry/Camera.h"
#include "zu/testing/ExrImage.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zu::dlvo::view::testing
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

using ExrMap = zu::testing::ExrImage;

inline ExrMap ReadExrMap(const std::filesystem::path& path)
{
    return zu::testing::ReadExr(path);
}

// The stored map value (relative coordinates, y down) behind a pixel's texture coordinate.
inline double FromStU(float s, int width)
{
    return (static_cast<double>(s) * width - 0.5) / (width - 1);
}
inline double FromStV(float t, int height)
{
    return 1.0 - (static_cast<double>(t) * height - 0.5) / (height - 1);
}

// Bilinear sample of the stored values at a fractional pixel position, clamped to the map.
inline std::pair<double, double> SampleStored(const ExrMap& map, double x, double y)
{
    x = std::clamp(x, 0.0, map.width - 1.0);
    y = std::clamp(y, 0.0, map.height - 1.0);
    const int x0 = std::min(static_cast<int>(x), map.width - 2);
    const int y0 = std::min(static_cast<int>(y), map.height - 2);
    const double fx = x - x0;
    const double fy = y - y0;
    auto value = [&](int px, int py) {
        return std::pair{FromStU(map.Red(px, py), map.width), FromStV(map.Green(px, py), map.height)};
    };
    const auto a = value(x0, y0);
    const auto b = value(x0 + 1, y0);
    const auto c = value(x0, y0 + 1);
    const auto d = value(x0 + 1, y0 + 1);
    auto mix = [&](double p, double q, double r, double s)
    { return (1 - fy) * ((1 - fx) * p + fx * q) + fy * ((1 - fx) * r + fx * s); };
    return {mix(a.first, b.first, c.first, d.first), mix(a.second, b.second, c.second, d.second)};
}

} // namespace zu::dlvo::view::testing
