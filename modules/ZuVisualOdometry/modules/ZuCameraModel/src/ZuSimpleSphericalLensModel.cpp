/*
 * Builds the type-5 radial model, whose law scales both axes by 1 + g with g = K1·r² + K2·r⁴. The
 * static Apply and Jacobian take a parameter set, so each direction is one of them applied to
 * either the current coefficients or the reciprocal ones. Construction fills the type, the table
 * and both sets before Refresh. The map-row methods pass a statically bound law to the base
 * class's row fillers.
 */
#include "ZuSimpleSphericalLensModel.h"

#include "ZuLensModelCatalogue.h"

// K1 and K2 default to zero, so g is 0 and both laws start as the identity.
ZuSimpleSphericalLensModel::ZuSimpleSphericalLensModel(int identifierA, int identifierB,
                                                       const Vector2i& resolution)
    : ZuCalibCameraModel<7>(identifierA, identifierB, resolution, {1.0, 1.0, 0.5, 0.5, 0.0, 0.0, 0.0})
{
    distortionType_ = ZuDistortionType::SimpleSpherical;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(ZuDistortionType::SimpleSpherical);
    current_ = defaults_;
    reciprocal_ = defaults_;
    Refresh();
}

ZuSimpleSphericalLensModel::~ZuSimpleSphericalLensModel() = default;

// The copy constructor runs, copying both coefficient sets into the clone.
std::shared_ptr<ZuCameraModel> ZuSimpleSphericalLensModel::Clone() const
{
    return std::make_shared<ZuSimpleSphericalLensModel>(*this);
}

ZuCameraModel::Vector2d ZuSimpleSphericalLensModel::Apply(const Parameters& p, const Vector2d& point)
{
    // Slot 6 is not read. Example: K1 = 0.1 at (1, 0) gives r2 = 1, g = 0.1 and the result (1.1,
    // 0).
    const double k1 = p[4], k2 = p[5];
    const double x = point.x();
    const double y = point.y();
    const double r2 = x * x + y * y;
    const double g = k1 * r2 + k2 * r2 * r2;
    return Vector2d(x * (1.0 + g), y * (1.0 + g));
}

ZuCameraModel::Matrix2d ZuSimpleSphericalLensModel::Jacobian(const Parameters& p, const Vector2d& point)
{
    const double k1 = p[4], k2 = p[5];
    const double x = point.x();
    const double y = point.y();
    const double r2 = x * x + y * y;
    const double g = k1 * r2 + k2 * r2 * r2;
    // gx and gy are the partial derivatives of g. The entry (i, j) is the derivative of output i
    // by input j, from the product rule on x·(1+g) and y·(1+g). Example: K1 = 0.1 at (1, 0) gives
    // g = 0.1, gx = 0.2, (0, 0) = 1.3 and (1, 1) = 1.1, matching the derivative 1 + 0.3x² of x +
    // 0.1x³.
    const double gx = 2.0 * k1 * x + 4.0 * k2 * r2 * x;
    const double gy = 2.0 * k1 * y + 4.0 * k2 * r2 * y;
    Matrix2d jacobian;
    jacobian(0, 0) = 1.0 + g + x * gx;
    jacobian(1, 0) = y * gx;
    jacobian(0, 1) = x * gy;
    jacobian(1, 1) = 1.0 + g + y * gy;
    return jacobian;
}

ZuCameraModel::Vector2d ZuSimpleSphericalLensModel::DistortNormalized(const Vector2d& undistorted) const
{
    return Apply(current_, undistorted);
}

ZuCameraModel::Vector2d ZuSimpleSphericalLensModel::UndistortNormalized(const Vector2d& distorted) const
{
    return Apply(reciprocal_, distorted);
}

ZuCameraModel::Matrix2d ZuSimpleSphericalLensModel::GetDistortJacobian(const Vector2d& undistorted) const
{
    return Jacobian(current_, undistorted);
}

// This is the derivative of the reciprocal law itself, not the inverse of the distort Jacobian.
// The two agree only as far as the fit does.
ZuCameraModel::Matrix2d ZuSimpleSphericalLensModel::GetUndistortJacobian(const Vector2d& distorted) const
{
    return Jacobian(reciprocal_, distorted);
}

// The distortion map takes the reciprocal law and the undistortion map the forward law, and the
// qualified calls let flatten inline them.
[[gnu::flatten]] void ZuSimpleSphericalLensModel::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    MetricDistortionRows(rows, [this](const Vector2d& point)
                         { return ZuSimpleSphericalLensModel::UndistortNormalized(point); });
}

[[gnu::flatten]] void ZuSimpleSphericalLensModel::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    MetricUndistortionRows(rows, [this](const Vector2d& point)
                           { return ZuSimpleSphericalLensModel::DistortNormalized(point); });
}
