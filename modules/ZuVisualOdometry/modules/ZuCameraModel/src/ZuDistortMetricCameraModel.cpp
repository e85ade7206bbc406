#include "ZuCameraModel/ZuDistortMetricCameraModel.h"

namespace
{

constexpr double kJacobianStep = 0.0001;

// Central differences of a law, one column per input coordinate.
template <typename Law>
Eigen::Matrix2d CentralDifferences(const Eigen::Vector2d& point, const Law& law)
{
    Eigen::Matrix2d jacobian;
    const Eigen::Vector2d dx(kJacobianStep, 0.0);
    const Eigen::Vector2d dy(0.0, kJacobianStep);
    jacobian.col(0) = (law(point + dx) - law(point - dx)) / (2.0 * kJacobianStep);
    jacobian.col(1) = (law(point + dy) - law(point - dy)) / (2.0 * kJacobianStep);
    return jacobian;
}

} // namespace

ZuDistortMetricCameraModel::ZuDistortMetricCameraModel(int identifierA, int identifierB,
                                                       const Vector2i& resolution)
    : ZuCameraModel(identifierA, identifierB, resolution)
{
}

bool ZuDistortMetricCameraModel::IsOutsideImage(const Vector2d& pixel) const
{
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
    jacobian = GetDistortPixelJacobian(normalized);
    return normalized;
}

ZuCameraModel::Matrix2d ZuDistortMetricCameraModel::GetDistortPixelJacobian(const Vector2d& normalized) const
{
    Matrix2d jacobian = GetDistortJacobian(normalized);
    jacobian.row(0) *= focalPx_.x();
    jacobian.row(1) *= focalPx_.y();
    return jacobian;
}

ZuCameraModel::Matrix2d
ZuDistortMetricCameraModel::GetUndistortPixelJacobian(const Vector2d& normalized) const
{
    Matrix2d jacobian = GetUndistortJacobian(normalized);
    jacobian.row(0) *= focalPx_.x();
    jacobian.row(1) *= focalPx_.y();
    return jacobian;
}

ZuCameraModel::Matrix2d ZuDistortMetricCameraModel::GetDistortJacobian(const Vector2d& normalized) const
{
    return CentralDifferences(normalized, [this](const Vector2d& p) { return DistortNormalized(p); });
}

ZuCameraModel::Matrix2d ZuDistortMetricCameraModel::GetUndistortJacobian(const Vector2d& normalized) const
{
    return CentralDifferences(normalized, [this](const Vector2d& p) { return UndistortNormalized(p); });
}
