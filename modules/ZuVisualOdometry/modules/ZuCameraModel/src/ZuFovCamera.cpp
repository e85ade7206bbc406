/*
 * Implements the field-of-view law. Distortion scales a normalized point by atan(r * 2 tan(omega /
 * 2)) / (omega r); undistortion scales it by tan(omega rho) / (2 tan(omega / 2) rho), the exact
 * inverse. PrepareDistortCoefficients caches omega and its derived terms from parameter 4. The
 * law's methods read omega only from that cache, so it has to run after the parameters change.
 * With omega zero every path is the identity.
 */
#include "ZuFovCamera.h"

#include "ZuFovMapRows.h"
#include "ZuLensModelCatalogue.h"

#include <cfloat>
#include <cmath>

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
    // A negative zero also compares equal to 0.0 and so takes the else branch, which stores +0.0.
    // For omega = 0.1, tanTerm is 2 tan(0.05), about 0.10008.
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
    // Below kZuFovSmallRadius the factor is taken as 1, but at exactly that radius the law
    // applies. UndistortNormalized draws that edge the other way.
    if (omega_ == 0.0 || radius < kZuFovSmallRadius)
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
    if (rho > kZuFovSmallRadius)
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
    if (omega_ == 0.0 || r < kZuFovSmallRadius)
    {
        return Matrix2d::Identity();
    }
    // a and b are the radial factor's derivative d'(r) = tanTerm / (omega r (1 + tanTerm^2 r^2)) -
    // d / r, divided by r and multiplied by x or y. Each entry is d on the diagonal plus a
    // coordinate times a or b.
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

// The map rows run the law's steps over blocks of pixels with the vector math functions (see
// ZuFovMapRows.cpp); every value is that of UndistortNormalized and DistortNormalized.
[[gnu::flatten]] void ZuFovCamera::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    if (omega_ == 0.0)
    {
        MetricDistortionRows(rows, [this](const Vector2d& point)
                             { return ZuFovCamera::UndistortNormalized(point); });
        return;
    }
    // The law's fields take the pixels through image centre (parameters 2, 3) and focal (0, 1),
    // then place the result in the window by windowScale_ and windowOffset_.
    ZuFovDistortionRows(rows, {current_[2], current_[0], current_[3], current_[1], omega_, inverseTanTerm_,
                               windowScale_.x(), windowOffset_.x(), windowScale_.y(), windowOffset_.y()});
}

[[gnu::flatten]] void ZuFovCamera::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    if (omega_ == 0.0)
    {
        MetricUndistortionRows(rows, [this](const Vector2d& point)
                               { return ZuFovCamera::DistortNormalized(point); });
        return;
    }
    // This is the reverse placement: window in, focal and image centre out, with tanTerm as the
    // argument scale and 1 / omega as the law scale.
    ZuFovUndistortionRows(rows,
                          {windowOffset_.x(), windowScale_.x(), windowOffset_.y(), windowScale_.y(), tanTerm_,
                           inverseOmega_, current_[0], current_[2], current_[1], current_[3]});
}
