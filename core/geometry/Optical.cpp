/*
 * Derives aspect ratio, fields of view, sensor size, film offset and normalised centre offset from
 * the frustum, sensor width and projection centre, and compares optics. The aspect ratio feeds the
 * sensor size, which gates both offset functions, so a frustum of zero height makes all four
 * optional results empty.
 */
#include "geometry/Optical.h"

#include "geometry/Tolerance.h"

#include <cmath>

namespace zu::utility::geometry
{

namespace
{

// 180 / pi.
constexpr double kDegreesPerRadian = 57.29577951308232;

bool SamePair(const double (&left)[2], const double (&right)[2])
{
    return left[0] == right[0] && left[1] == right[1];
}

bool IsUnitInterval(double value)
{
    return value >= 0.0 && value <= 1.0;
}

} // namespace

std::optional<double> Optical::GetAspectRatio() const
{
    const double height = bottom - top;
    if (height == 0.0)
    {
        return std::nullopt;
    }
    return (right - left) / height;
}

double Optical::GetHorizontalFieldOfView() const
{
    // atan2(w, 2) is the half angle of a frustum w wide at unit distance: right - left = 2 gives
    // 45, so 90 degrees.
    return 2.0 * std::atan2(right - left, 2.0) * kDegreesPerRadian;
}

double Optical::GetVerticalFieldOfView() const
{
    return 2.0 * std::atan2(bottom - top, 2.0) * kDegreesPerRadian;
}

std::optional<Eigen::Vector2d> Optical::GetSensorSize() const
{
    const auto aspect = GetAspectRatio();
    if (!aspect)
    {
        return std::nullopt;
    }
    // The height follows the frustum shape, not sensorSizeInMM[1]: width 36 and aspect 1.5 give
    // 24.
    return Eigen::Vector2d(sensorSizeInMM[0], sensorSizeInMM[0] / *aspect);
}

std::optional<Eigen::Vector2d> Optical::GetFilmOffset() const
{
    const auto sensor = GetSensorSize();
    const double cx = projectionCenterInNDC[0];
    const double cy = projectionCenterInNDC[1];
    if (!sensor || !IsUnitInterval(cx) || !IsUnitInterval(cy))
    {
        return std::nullopt;
    }
    // Example: cx 0.25 on a 36 mm sensor gives 9 mm; cy above 0.5 gives a positive y offset.
    return Eigen::Vector2d((0.5 - cx) * sensor->x(), (cy - 0.5) * sensor->y());
}

std::optional<Eigen::Vector2d> Optical::GetNormalizedCenterOffset(int mode) const
{
    const auto sensor = GetSensorSize();
    const double cx = projectionCenterInNDC[0];
    const double cy = projectionCenterInNDC[1];
    if (!sensor || !IsUnitInterval(cx) || !IsUnitInterval(cy))
    {
        return std::nullopt;
    }
    switch (mode)
    {
    case 0:
        // cx 0 maps to 1 and cx 1 to -1; cy 1 maps to 1.
        return Eigen::Vector2d(1.0 - 2.0 * cx, 2.0 * cy - 1.0);
    // Example: aspect 1.5 and cy 1 give y 0.667. The aspect ratio here is never empty, since the
    // sensor size was not.
    case 1:
        // Height over width of the sensor is the inverse aspect ratio; dividing by it stays defined
        // for a sensor of width 0.
        return Eigen::Vector2d(1.0 - 2.0 * cx, (2.0 * cy - 1.0) / *GetAspectRatio());
    default:
        return Eigen::Vector2d(0.0, 0.0);
    }
}

bool operator==(const Optical& left, const Optical& right)
{
    // The edges use IsWithin's absolute tolerance; the pairs use ==, so a NaN in any pair makes
    // optics unequal.
    return IsWithin(left.left, right.left) && IsWithin(left.right, right.right) &&
           IsWithin(left.top, right.top) && IsWithin(left.bottom, right.bottom) &&
           SamePair(left.sensorSizeInMM, right.sensorSizeInMM) &&
           SamePair(left.retargetSensorSizeA, right.retargetSensorSizeA) &&
           SamePair(left.retargetFilmOffsetA, right.retargetFilmOffsetA) &&
           SamePair(left.retargetSensorSizeB, right.retargetSensorSizeB) &&
           SamePair(left.retargetFilmOffsetB, right.retargetFilmOffsetB) &&
           SamePair(left.projectionCenterInNDC, right.projectionCenterInNDC);
}

} // namespace zu::utility::geometry
