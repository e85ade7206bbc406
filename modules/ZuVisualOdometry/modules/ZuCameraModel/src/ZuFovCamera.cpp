#include "ZuFovCamera.h"

#include "ZuLensModelCatalogue.h"

#include <cfloat>
#include <cmath>

namespace
{

constexpr double kSmallRadius = 1e-4;

} // namespace

ZuFovCamera::ZuFovCamera(int identifierA, int identifierB, const Vector2i& resolution)
    : ZuCalibCameraModel<6>(identifierA, identifierB, resolution, {1.0, 1.0, 0.5, 0.5, 0.1, 0.0})
{
    distortionType_ = ZuDistortionType::Fov;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(ZuDistortionType::Fov);
    current_ = defaults_;
    reciprocal_ = defaults_;
    Refresh();
}

ZuFovCamera::~ZuFovCamera() = default;

std::shared_ptr<ZuCameraModel> ZuFovCamera::Clone() const
{
    return std::make_shared<ZuFovCamera>(*this);
}

void ZuFovCamera::PrepareDistortCoefficients()
{
    omega_ = current_[4];
    if (omega_ != 0.0)
    {
        tanTerm_ = 2.0 * std::tan(0.5 * omega_);
        inverseTanTerm_ = 1.0 / tanTerm_;
        inverseOmega_ = 1.0 / omega_;
    }
    else
    {
        omega_ = 0.0;
        tanTerm_ = 0.0;
        inverseTanTerm_ = DBL_MAX;
        inverseOmega_ = DBL_MAX;
    }
}

double ZuFovCamera::RadialFactor(double radius) const
{
    if (omega_ == 0.0 || radius < kSmallRadius)
    {
        return 1.0;
    }
    return std::atan(radius * tanTerm_) * inverseOmega_ / radius;
}

ZuCameraModel::Vector2d ZuFovCamera::DistortNormalized(const Vector2d& undistorted) const
{
    if (omega_ == 0.0)
    {
        return undistorted;
    }
    return RadialFactor(undistorted.norm()) * undistorted;
}

// The exact inverse of the law; omega * rho is not limited, so past pi / 2
// the tangent passes its pole.
ZuCameraModel::Vector2d ZuFovCamera::UndistortNormalized(const Vector2d& distorted) const
{
    if (omega_ == 0.0)
    {
        return distorted;
    }
    const double rho = distorted.norm();
    const double t = std::tan(omega_ * rho) * inverseTanTerm_;
    if (rho > kSmallRadius)
    {
        return (t / rho) * distorted;
    }
    return distorted;
}

ZuCameraModel::Matrix2d ZuFovCamera::GetDistortJacobian(const Vector2d& undistorted) const
{
    const double x = undistorted.x();
    const double y = undistorted.y();
    const double r = undistorted.norm();
    if (omega_ == 0.0 || r < kSmallRadius)
    {
        return Matrix2d::Identity();
    }
    const double d = RadialFactor(r);
    const double c = r * r;
    const double l = (tanTerm_ * tanTerm_ * c + 1.0) * c;
    const double a = x * tanTerm_ * inverseOmega_ / l - x * d / c;
    const double b = y * tanTerm_ * inverseOmega_ / l - y * d / c;
    Matrix2d jacobian;
    jacobian(0, 0) = x * a + d;
    jacobian(1, 0) = y * a;
    jacobian(0, 1) = x * b;
    jacobian(1, 1) = y * b + d;
    return jacobian;
}

[[gnu::flatten]] void ZuFovCamera::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    MetricDistortionRows(rows,
                         [this](const Vector2d& point) { return ZuFovCamera::UndistortNormalized(point); });
}

[[gnu::flatten]] void ZuFovCamera::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    MetricUndistortionRows(rows,
                           [this](const Vector2d& point) { return ZuFovCamera::DistortNormalized(point); });
}
