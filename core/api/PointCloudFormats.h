#pragma once

#include <cstdint>

namespace zu::dlvo::exporter
{
// Which point-cloud files a take export writes: low byte non-zero for PTS, high byte non-zero for FBX.
using PointCloudFormats = std::uint16_t;

constexpr PointCloudFormats MakePointCloudFormats(bool pts, bool fbx)
{
    return static_cast<PointCloudFormats>((pts ? 0x0001u : 0u) | (fbx ? 0x0100u : 0u));
}

constexpr bool WritesPts(PointCloudFormats formats)
{
    return (formats & 0x00FFu) != 0;
}

constexpr bool WritesFbx(PointCloudFormats formats)
{
    return (formats & 0xFF00u) != 0;
}
} // namespace zu::dlvo::exporter
