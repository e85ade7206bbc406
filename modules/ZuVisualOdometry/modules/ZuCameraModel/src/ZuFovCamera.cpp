#include "ZuFovCamera.h"

#include "ZuLensModelCatalogue.h"
#include "ZuVectorMath.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

constexpr double kSmallRadius = 1e-4;

// The vector tangents and arc tangents are within a few units in the last place of the scalar ones, not
// always equal. A map value is kept when every double within this relative distance of the value before
// its rounding to float rounds to the same float (far more than the vector functions' error carried
// through the few operations after them); otherwise its pixel is done again with the scalar function.
constexpr double kVectorMathMargin = 0x1p-40;

// Whether the value that `value` = `product` + an offset would have with the scalar function rounds to
// the same float: `product` carries the vector function's relative error, the sum may cancel.
inline bool RoundsAlike(double product, double value)
{
    const double margin = (std::fabs(product) + std::fabs(value)) * kVectorMathMargin;
    return static_cast<float>(value - margin) == static_cast<float>(value + margin);
}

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

// The map loops run the law in three passes over a row: the radii and the arguments of the tangent or
// arc tangent, vectorised; the tangents or arc tangents of the whole row through the vector math
// functions; the rest, vectorised, which tells for each pixel whether its floats are certain. A pixel
// that is not is finished again with the scalar function, so every value is that of UndistortNormalized
// and DistortNormalized.
template <class Argument, class Scalar, class Finish>
void ZuFovCamera::RunFovRows(const ZuMapRows& rows, double columnOffset, double columnScale, double rowOffset,
                             double rowScale, const Argument& argument, RowFunction function,
                             const Scalar& scalar, const Finish& finish) const
{
    std::vector<double> columns(rows.width);
    for (std::uint64_t x = 0; x < rows.width; ++x)
    {
        const double u = static_cast<double>(x) * rows.du;
        columns[x] = (u - columnOffset) / columnScale;
    }
    std::vector<double> radii(rows.width);
    std::vector<double> arguments(rows.width);
    std::vector<double> radialValues(rows.width);
    std::vector<std::uint8_t> certain(rows.width);
    for (std::uint64_t y = rows.firstRow; y < rows.endRow; ++y)
    {
        const double v = static_cast<double>(y) * rows.dv;
        const double normalizedY = (v - rowOffset) / rowScale;
        ZuRunVectorised(
            [&]
            {
                for (std::uint64_t x = 0; x < rows.width; ++x)
                {
                    radii[x] = std::sqrt(columns[x] * columns[x] + normalizedY * normalizedY);
                    arguments[x] = argument(radii[x]);
                }
            });
        function(arguments.data(), radialValues.data(), rows.width);
        float* target = rows.out + 2 * rows.width * y;
        ZuRunVectorised(
            [&]
            {
                for (std::uint64_t x = 0; x < rows.width; ++x)
                {
                    certain[x] = finish(columns[x], normalizedY, radii[x], radialValues[x], target + 2 * x);
                }
            });
        for (std::uint64_t x = 0; x < rows.width; ++x)
        {
            if (certain[x] == 0)
            {
                finish(columns[x], normalizedY, radii[x], scalar(arguments[x]), target + 2 * x);
            }
        }
    }
}

[[gnu::flatten]] void ZuFovCamera::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    if (omega_ == 0.0)
    {
        MetricDistortionRows(rows, [this](const Vector2d& point)
                             { return ZuFovCamera::UndistortNormalized(point); });
        return;
    }
    const double scaleX = windowScale_.x(), scaleY = windowScale_.y();
    const double offsetX = windowOffset_.x(), offsetY = windowOffset_.y();
    const double omega = omega_;
    const double inverseTanTerm = inverseTanTerm_;
    RunFovRows(
        rows, current_[2], current_[0], current_[3], current_[1], [omega](double rho) { return omega * rho; },
        ZuVectorTan, [](double angle) { return std::tan(angle); },
        [=](double x, double y, double rho, double tangent, float* out)
        {
            const double t = tangent * inverseTanTerm;
            const double factor = t / rho;
            const bool scaled = rho > kSmallRadius;
            const double mx = scaled ? factor * x : x;
            const double my = scaled ? factor * y : y;
            const double productX = mx * scaleX, productY = my * scaleY;
            const double valueX = productX + offsetX, valueY = productY + offsetY;
            out[0] = static_cast<float>(valueX);
            out[1] = static_cast<float>(valueY);
            return static_cast<std::uint8_t>(RoundsAlike(productX, valueX) & RoundsAlike(productY, valueY));
        });
}

[[gnu::flatten]] void ZuFovCamera::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    if (omega_ == 0.0)
    {
        MetricUndistortionRows(rows, [this](const Vector2d& point)
                               { return ZuFovCamera::DistortNormalized(point); });
        return;
    }
    const double focalX = current_[0], focalY = current_[1], centreX = current_[2], centreY = current_[3];
    const double tanTerm = tanTerm_;
    const double inverseOmega = inverseOmega_;
    RunFovRows(
        rows, windowOffset_.x(), windowScale_.x(), windowOffset_.y(), windowScale_.y(),
        // Below the small radius the arc tangent is computed but not used.
        [tanTerm](double radius) { return radius * tanTerm; }, ZuVectorAtan,
        [](double argument) { return std::atan(argument); },
        [=](double x, double y, double radius, double arcTangent, float* out)
        {
            const double factor = radius < kSmallRadius ? 1.0 : arcTangent * inverseOmega / radius;
            const double productX = (factor * x) * focalX, productY = (factor * y) * focalY;
            const double valueX = productX + centreX, valueY = productY + centreY;
            out[0] = static_cast<float>(valueX);
            out[1] = static_cast<float>(valueY);
            return static_cast<std::uint8_t>(RoundsAlike(productX, valueX) & RoundsAlike(productY, valueY));
        });
}
