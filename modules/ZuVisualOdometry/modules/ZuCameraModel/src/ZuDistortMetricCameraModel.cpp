/*
 * Maps between normalized camera coordinates and distorted pixel positions. The forward path
 * distorts the point, scales it by the per-axis focal lengths and adds the centre; the inverse
 * subtracts the centre, scales by the inverse focal lengths and undistorts. Jacobians come from
 * central differences of the distortion functions, with rows then scaled by the focal lengths to
 * give pixel units.
 */
#include "ZuCameraModel/ZuDistortMetricCameraModel.h"

#include "ZuCentralDifference.h"

ZuDistortMetricCameraModel::ZuDistortMetricCameraModel(int identifierA, int identifierB,
                                                       const Vector2i& resolution)
    : ZuCameraModel(identifierA, identifierB, resolution)
{
}

bool ZuDistortMetricCameraModel::IsOutsideImage(const Vector2d& pixel) const
{
    // Half-open on each axis: for a width of 640, x = 639.5 is inside and x = 640 is outside. A
    // NaN coordinate fails every comparison and counts as outside.
    return !(pixel.x() >= 0.0 && pixel.x() < resolution_.x() && pixel.y() >= 0.0 &&
             pixel.y() < resolution_.y());
}

ZuCameraModel::Vector2d ZuDistortMetricCameraModel::NormalizedToDistortedPixel(const Vector2d& normalized,
                                                                               bool& outside) const
{
    const Vector2d pixel = focalPx_.cwiseProduct(DistortNormalized(normalized)) + centrePx_;
    outside = IsOutsideImage(pixel);
    return pixel;
}

ZuCameraModel::Vector2d
ZuDistortMetricCameraModel::NormalizedToDistortedPixelWithJacobian(const Vector2d& normalized, bool& outside,
                                                                   Matrix2d& jacobian) const
{
    const Vector2d pixel = NormalizedToDistortedPixel(normalized, outside);
    // The Jacobian is computed only for in-image pixels; otherwise the caller's matrix is left as
    // it was.
    if (!outside)
    {
        jacobian = GetDistortPixelJacobian(normalized);
    }
    return pixel;
}

ZuCameraModel::Vector2d ZuDistortMetricCameraModel::DistortedPixelToNormalized(const Vector2d& pixel) const
{
    return UndistortNormalized((pixel - centrePx_).cwiseProduct(inverseFocalPx_));
}

ZuCameraModel::Vector2d
ZuDistortMetricCameraModel::DistortedPixelToNormalizedWithJacobian(const Vector2d& pixel,
                                                                   Matrix2d& jacobian) const
{
    const Vector2d normalized = DistortedPixelToNormalized(pixel);
    // This is the Jacobian of the forward normalized-to-pixel mapping, evaluated at the recovered
    // normalized point.
    jacobian = GetDistortPixelJacobian(normalized);
    return normalized;
}

ZuCameraModel::Matrix2d ZuDistortMetricCameraModel::GetDistortPixelJacobian(const Vector2d& normalized) const
{
    Matrix2d jacobian = GetDistortJacobian(normalized);
    // Scaling row i by the focal length of axis i follows from pixel_i = focal_i · distorted_i +
    // centre_i; the centre drops out of the derivative.
    jacobian.row(0) *= focalPx_.x();
    jacobian.row(1) *= focalPx_.y();
    return jacobian;
}

ZuCameraModel::Matrix2d
ZuDistortMetricCameraModel::GetUndistortPixelJacobian(const Vector2d& normalized) const
{
    // Same row scaling as the distort case, applied to the undistortion Jacobian.
    Matrix2d jacobian = GetUndistortJacobian(normalized);
    jacobian.row(0) *= focalPx_.x();
    jacobian.row(1) *= focalPx_.y();
    return jacobian;
}

ZuCameraModel::Matrix2d ZuDistortMetricCameraModel::GetDistortJacobian(const Vector2d& normalized) const
{
    // The lambda captures this, so the difference quotients evaluate the model's own
    // DistortNormalized around the given point.
    return ZuCentralDifference::PointJacobian([this](const Vector2d& p) { return DistortNormalized(p); },
                                              normalized);
}

ZuCameraModel::Matrix2d ZuDistortMetricCameraModel::GetUndistortJacobian(const Vector2d& normalized) const
{
    return ZuCentralDifference::PointJacobian([this](const Vector2d& p) { return UndistortNormalized(p); },
                                              normalized);
}
