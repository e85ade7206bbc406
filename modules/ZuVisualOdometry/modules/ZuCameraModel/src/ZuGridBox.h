#pragma once

#include <Eigen/Core>

// Whether a point lies in the axis-aligned box [lo, hi], edges included: the reciprocal fits keep the grid
// points of the image area this way.
inline bool ZuIsWithinBox(const Eigen::Vector2d& point, const Eigen::Vector2d& lo, const Eigen::Vector2d& hi)
{
    return lo.x() <= point.x() && point.x() <= hi.x() && lo.y() <= point.y() && point.y() <= hi.y();
}
