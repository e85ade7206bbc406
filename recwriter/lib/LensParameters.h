#pragma once

#include <array>
#include <cstdint>

namespace zu::recwriter
{

// The 16 recorded lens-model parameters of a camera sample, laid out as the lens-model type arranges
// them: focal lengths and image centre first (in sensor widths and heights), then the type's own
// coefficients, distortion centre, squeeze, rotation and nodal point where it has them. Values are
// plausible for a zoom lens: the distortion grows towards the wide end (wideness 1) and fades at the
// long end (wideness 0). Types with more than 16 parameters keep their first 16; types without a model
// (-1, 13) keep only the first four.
std::array<double, 16> LensParameters(int32_t distortionType, double focalMm, double wideness);

} // namespace zu::recwriter
