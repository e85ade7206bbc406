/*
 * Reads lens-map EXR images for tests and turns their stored texture coordinates back into map
 * values. FromStU and FromStV undo the half-pixel texture mapping on each axis, and SampleStored
 * applies them to the four pixels around a fractional position and blends them bilinearly.
 */
#pragma once

#include "zu/testing/ExrImage.h"
#include "zu/testing/LensCamera.h"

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

namespace zu::dlvo::exporter::exr::testing
{

using zu::testing::MakeLensCamera;

using ExrMap = zu::testing::ExrImage;

inline ExrMap ReadExrMap(const std::filesystem::path& path)
{
    return zu::testing::ReadExr(path);
}

// The stored map value (relative coordinates, y down) behind a pixel's texture coordinate.
inline double FromStU(float s, int width)
{
    // Undoes the half-pixel offset and rescales to 0..1: for width 4, s = 0.125 gives 0 and s =
    // 0.875 gives 1. The width must exceed 1.
    return (static_cast<double>(s) * width - 0.5) / (width - 1);
}
inline double FromStV(float t, int height)
{
    // Same inversion along y, then flipped, so t = 0.875 at height 4 gives 0 and t = 0.125 gives
    // 1.
    return 1.0 - (static_cast<double>(t) * height - 0.5) / (height - 1);
}

// Bilinear sample of the stored values at a fractional pixel position, clamped to the map.
inline std::pair<double, double> SampleStored(const ExrMap& map, double x, double y)
{
    x = std::clamp(x, 0.0, map.width - 1.0);
    y = std::clamp(y, 0.0, map.height - 1.0);
    // Capping at width-2 keeps x0+1 inside the map. At the right edge x0 = width-2 and fx = 1, so
    // the edge pixel's value comes out unblended. Maps need at least 2 pixels per side.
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

} // namespace zu::dlvo::exporter::exr::testing
