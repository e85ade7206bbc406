#pragma once

#include <string_view>

namespace zu::dlvo::exporter
{

// The name of a lens model's distortion type as the JSON camera track writes it: "Fov" for 0 through
// "CineLensSphericalDegree2" for 12. The model factory builds no other type; anything else is "unknown".
std::string_view LensTypeName(int distortionType);

// Whether the parameter is one of the four intrinsics ("H Focal", "V Focal", "H Image Center",
// "V Image Center"), which the lens-model section writes as direct members.
bool IsIntrinsicParameterName(std::string_view name);

} // namespace zu::dlvo::exporter
