#pragma once

#include <cmath>

namespace zu::utility::geometry
{

// Absolute tolerance of the frustum, lens parameters and lens values in camera comparisons.
inline constexpr double kAbsoluteTolerance = 1e-7;

// |a - b| <= tolerance; false when either is NaN.
inline bool IsWithin(double a, double b, double tolerance = kAbsoluteTolerance)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace zu::utility::geometry
