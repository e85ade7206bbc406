#pragma once

#include "geometry/Camera.h"

#include <cstdint>
#include <optional>
#include <span>

namespace zu::dlvo::exporter
{

// The camera of a camera-track payload, a recorded text archive or a compact form made in this process
// (CompactCamera.h); nothing when it did not load whole (a failure part-way
// leaves zeros after it, which no writer may take for a camera) or it is the all-zero camera.
std::optional<utility::geometry::Camera> DecodeCamera(std::span<const uint8_t> payload);

} // namespace zu::dlvo::exporter
