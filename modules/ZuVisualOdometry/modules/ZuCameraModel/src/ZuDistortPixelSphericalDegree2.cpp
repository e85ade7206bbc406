/*
 * Implements the degree-2 spherical pixel-table law g = 1 + K1 r^2 + K2 r^4 for both directions.
 * Each direction keeps its own fixed block, copied from its coefficient list by the Prepare call.
 * The polynomials and map rows read only those blocks, so they see a list only as it was at the
 * last Prepare.
 */
#include "ZuDistortPixelSphericalDegree2.h"

#include "ZuLensModelCatalogue.h"

ZuCameraModel::Vector2d ApplySphericalDegree2(const ZuCameraModel::Vector2d& coefficients,
                                              const ZuCameraModel::Vector2d& point)
{
    // Worked example: K1 = 0.1, K2 = 0.01 and point (0.5, 0) give r2 = 0.25, g = 1.025625 and
    // (0.5128125, 0). A point only moves along its ray from the origin, and the origin itself
    // stays.
    const double r2 = point.x() * point.x() + point.y() * point.y();
    const double g = 1.0 + coefficients.x() * r2 + coefficients.y() * r2 * r2;
    return ZuCameraModel::Vector2d(g * point.x(), g * point.y());
}

ZuDistortPixelSphericalDegree2::ZuDistortPixelSphericalDegree2(int identifierA, int identifierB,
                                                               const Vector2i& resolution)
    : ZuDistortPixelCamModel(identifierA, identifierB, resolution)
{
    distortionType_ = ZuDistortionType::CineLensSphericalDegree2;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(distortionType_);
    SetDefaultCoefficients(Eigen::VectorXd::Zero(kCoefficientCount));
}

std::shared_ptr<ZuCameraModel> ZuDistortPixelSphericalDegree2::Clone() const
{
    return std::make_shared<ZuDistortPixelSphericalDegree2>(*this);
}

void ZuDistortPixelSphericalDegree2::ClampCoefficients(Eigen::VectorXd& coefficients) const
{
    ClampCoefficientsFrom(coefficients, 2);
}

ZuDistortPixelSphericalDegree2::Block
ZuDistortPixelSphericalDegree2::Prepare(const Eigen::VectorXd& coefficients)
{
    // Copies K1, K2 and the nodal point, so the list needs at least three entries. Apply reads
    // only the first two.
    return Block{coefficients[0], coefficients[1], coefficients[2]};
}

void ZuDistortPixelSphericalDegree2::PrepareDistortCoefficients()
{
    distortBlock_ = Prepare(DistortCoefficientList());
}

void ZuDistortPixelSphericalDegree2::PrepareUndistortCoefficients()
{
    undistortBlock_ = Prepare(UndistortCoefficientList());
}

ZuCameraModel::Vector2d ZuDistortPixelSphericalDegree2::Apply(const Block& block, const Vector2d& point)
{
    return ApplySphericalDegree2(Vector2d(block[0], block[1]), point);
}

ZuCameraModel::Vector2d
ZuDistortPixelSphericalDegree2::ApplyUndistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(undistortBlock_, sensorNormalized);
}

ZuCameraModel::Vector2d
ZuDistortPixelSphericalDegree2::ApplyDistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(distortBlock_, sensorNormalized);
}

[[gnu::flatten]] void ZuDistortPixelSphericalDegree2::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    // The distortion map is filled through the undistortion polynomial and the undistortion map
    // through the distortion one. The same crossing is kept in the degree-6 model.
    PixelDistortionRows(rows, [this](const Vector2d& point)
                        { return ZuDistortPixelSphericalDegree2::ApplyUndistortPolynomial(point); });
}

[[gnu::flatten]] void ZuDistortPixelSphericalDegree2::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    PixelUndistortionRows(rows, [this](const Vector2d& point)
                          { return ZuDistortPixelSphericalDegree2::ApplyDistortPolynomial(point); });
}
