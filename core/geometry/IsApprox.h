#pragma once

#include <Eigen/Core>

namespace zu::utility::geometry
{

// Relative comparison of small vectors: |a - b|^2 <= precision^2 * min(|a|^2, |b|^2). Two zero vectors
// are equal, a zero and a non-zero vector are not, any NaN gives false.
inline constexpr double kRelativePrecision = 1e-12;

bool IsApprox(const Eigen::Vector2d& a, const Eigen::Vector2d& b);
bool IsApprox(const Eigen::Vector2i& a, const Eigen::Vector2i& b);
bool IsApprox(const Eigen::Vector4d& a, const Eigen::Vector4d& b, double precision);

} // namespace zu::utility::geometry
