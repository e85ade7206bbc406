#pragma once

#include <cstdint>
#include <vector>

namespace zu::recwriter
{

// A point-cloud sample: a UTF-8 JSON array of {"id", "level", "x", "y", "z"}, points spread over a slowly
// turning set of markers in front of the camera.
std::vector<uint8_t> MakePointCloudPayload(uint64_t cloudIndex, int pointCount);

} // namespace zu::recwriter
