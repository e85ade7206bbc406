#pragma once

#include "geometry/Camera.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zu::dlvo::exporter
{

// The camera of a camera-track payload, a recorded text archive or a compact form made in this process
// (below); nothing when it did not load whole (a failure part-way leaves zeros after it, which no writer
// may take for a camera) or it is the all-zero camera.
std::optional<utility::geometry::Camera> DecodeCamera(std::span<const uint8_t> payload);

// The first byte of a camera's compact form. A recorded payload is a text archive, which starts with a
// digit, so the two are told apart by their first byte.
constexpr uint8_t kCompactCameraMark = 0xC3;

// Appends the camera as a payload held in memory for this export: its compact form (the mark, then every
// number as the machine holds it), which loads with the same bits and without parsing, or else its text
// archive, where a number would not come back the same from the text form a recording carries (a
// non-finite or subnormal one): a payload decodes as it would have from the text.
void AppendCameraPayload(const utility::geometry::Camera& camera, std::vector<uint8_t>& payload);

bool IsCompactCamera(std::span<const uint8_t> payload);

// The camera of a compact payload; false (logged like a failed archive) when the bytes do not hold
// exactly one.
bool LoadCompactCamera(std::span<const uint8_t> payload, utility::geometry::Camera& camera);

} // namespace zu::dlvo::exporter
