/*
 * Implements the relative comparison of 2-D double, 2-D integer and 4-D vectors through one
 * template.
 */
#include "geometry/IsApprox.h"

#include <algorithm>

namespace zu::utility::geometry
{

namespace
{

template <class Vector>
bool IsRelativelyClose(const Vector& a, const Vector& b, double precision)
{
    // Example: (1, 0) against (1 + 1e-13, 0) gives 1e-26 <= 1e-24, so equal.
    const double smaller = std::min(a.squaredNorm(), b.squaredNorm());
    return (a - b).squaredNorm() <= precision * precision * smaller;
}

} // namespace

bool IsApprox(const Eigen::Vector2d& a, const Eigen::Vector2d& b)
{
    return IsRelativelyClose(a, b, kRelativePrecision);
}

bool IsApprox(const Eigen::Vector2i& a, const Eigen::Vector2i& b)
{
    // Integer vectors differ by at least 1 unless equal, so they match only when identical up to
    // norms near 1e12.
    return IsApprox(Eigen::Vector2d(a.cast<double>()), Eigen::Vector2d(b.cast<double>()));
}

bool IsApprox(const Eigen::Vector4d& a, const Eigen::Vector4d& b, double precision)
{
    return IsRelativelyClose(a, b, precision);
}

} // namespace zu::utility::geometry
