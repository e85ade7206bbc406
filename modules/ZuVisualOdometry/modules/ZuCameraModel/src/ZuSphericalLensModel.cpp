/*
 * Builds the type-2 model: a radial factor 1 + C2·r² + C4·r⁴ plus decentering terms whose
 * coefficients grow with r². Apply serves distortion with the current coefficients and
 * undistortion with the reciprocal ones. The distort Jacobian is the law's derivative expanded by
 * hand. Construction sets the type, the table and both parameter sets before Refresh, and the
 * map-row methods pass a statically bound law to the base class's row fillers.
 */
#include "ZuSphericalLensModel.h"

#include "ZuLensModelCatalogue.h"

// All six lens coefficients default to zero, so both directions start as the identity.
ZuSphericalLensModel::ZuSphericalLensModel(int identifierA, int identifierB, const Vector2i& resolution)
    : ZuCalibCameraModel<11>(identifierA, identifierB, resolution,
                             {1.0, 1.0, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
{
    distortionType_ = ZuDistortionType::Spherical;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(ZuDistortionType::Spherical);
    current_ = defaults_;
    reciprocal_ = defaults_;
    Refresh();
}

ZuSphericalLensModel::~ZuSphericalLensModel() = default;

// The copy constructor runs, so the clone keeps both coefficient sets.
std::shared_ptr<ZuCameraModel> ZuSphericalLensModel::Clone() const
{
    return std::make_shared<ZuSphericalLensModel>(*this);
}

ZuCameraModel::Vector2d ZuSphericalLensModel::Apply(const Parameters& p, const Vector2d& point)
{
    // Slot 10 is not read. u and v are the decentering weights at this radius, U1 + U3·r² and V1 +
    // V3·r², so at the centre only U1 and V1 act.
    const double c2 = p[4], u1 = p[5], v1 = p[6], c4 = p[7], u3 = p[8], v3 = p[9];
    const double x = point.x();
    const double y = point.y();
    const double r2 = x * x + y * y;
    const double radial = 1.0 + c2 * r2 + c4 * r2 * r2;
    const double u = u1 + u3 * r2;
    const double v = v1 + v3 * r2;
    return Vector2d(x * radial + u * (r2 + 2.0 * x * x) + 2.0 * v * x * y,
                    y * radial + v * (r2 + 2.0 * y * y) + 2.0 * u * x * y);
}

ZuCameraModel::Vector2d ZuSphericalLensModel::DistortNormalized(const Vector2d& undistorted) const
{
    return Apply(current_, undistorted);
}

ZuCameraModel::Vector2d ZuSphericalLensModel::UndistortNormalized(const Vector2d& distorted) const
{
    return Apply(reciprocal_, distorted);
}

ZuCameraModel::Matrix2d ZuSphericalLensModel::GetDistortJacobian(const Vector2d& undistorted) const
{
    const double c2 = current_[4], u1 = current_[5], v1 = current_[6];
    const double c4 = current_[7], u3 = current_[8], v3 = current_[9];
    const double x = undistorted.x();
    const double y = undistorted.y();
    const double x2 = x * x;
    const double y2 = y * y;
    const double r2 = x2 + y2;
    // shared holds the terms common to both off-diagonal entries: the radial factor's cross
    // derivative and the constant decentering parts. The entry (0, 1) is the derivative of x' by
    // y, and (1, 0) is the derivative of y' by x.
    const double shared = 4.0 * c4 * x * y * r2 + 2.0 * c2 * x * y + 2.0 * u1 * y + 2.0 * v1 * x;
    Matrix2d jacobian;
    // This is the product rule on x times the radial factor plus the decentering terms. Example:
    // C2 = 0.1 alone at (1, 0) gives (0, 0) = 1 + 0.3 = 1.3, which matches the derivative of x +
    // 0.1x³.
    jacobian(0, 0) = 1.0 + c2 * (3.0 * x2 + y2) + c4 * r2 * (5.0 * x2 + y2) + 6.0 * u1 * x +
                     u3 * (12.0 * x2 * x + 8.0 * x * y2) + 2.0 * v1 * y + v3 * (6.0 * x2 * y + 2.0 * y2 * y);
    jacobian(1, 1) = 1.0 + c2 * (x2 + 3.0 * y2) + c4 * r2 * (x2 + 5.0 * y2) + 6.0 * v1 * y +
                     v3 * (12.0 * y2 * y + 8.0 * x2 * y) + 2.0 * u1 * x + u3 * (2.0 * x2 * x + 6.0 * x * y2);
    jacobian(0, 1) = shared + u3 * (4.0 * y2 * y + 8.0 * x2 * y) + v3 * (2.0 * x2 * x + 6.0 * x * y2);
    jacobian(1, 0) = shared + v3 * (4.0 * x2 * x + 8.0 * x * y2) + u3 * (6.0 * x2 * y + 2.0 * y2 * y);
    return jacobian;
}

[[gnu::flatten]] void ZuSphericalLensModel::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    // The distortion map takes the reciprocal law and the undistortion map the forward law, and
    // the qualified calls let flatten inline them.
    MetricDistortionRows(rows, [this](const Vector2d& point)
                         { return ZuSphericalLensModel::UndistortNormalized(point); });
}

[[gnu::flatten]] void ZuSphericalLensModel::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    MetricUndistortionRows(rows, [this](const Vector2d& point)
                           { return ZuSphericalLensModel::DistortNormalized(point); });
}
