/*
 * Implements the degree-6 spherical pixel-table law for both directions. A point is shifted by the
 * distortion centre and given a radial gain in rho^2 and rho^4. It then gets a decentering term
 * whose two strengths grow with rho^2, and is shifted back. Each direction copies its nine
 * coefficients into its own block on Prepare. The polynomials and map rows read only those blocks.
 */
#include "ZuDistortPixelSphericalDegree6.h"

#include "ZuLensModelCatalogue.h"

ZuDistortPixelSphericalDegree6::ZuDistortPixelSphericalDegree6(int identifierA, int identifierB,
                                                               const Vector2i& resolution)
    : ZuDistortPixelCamModel(identifierA, identifierB, resolution)
{
    distortionType_ = ZuDistortionType::CineLensSphericalDegree6;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(distortionType_);
    SetDefaultCoefficients(Eigen::VectorXd::Zero(kCoefficientCount));
}

std::shared_ptr<ZuCameraModel> ZuDistortPixelSphericalDegree6::Clone() const
{
    return std::make_shared<ZuDistortPixelSphericalDegree6>(*this);
}

void ZuDistortPixelSphericalDegree6::ClampCoefficients(Eigen::VectorXd& coefficients) const
{
    ClampCoefficientsFrom(coefficients, 2);
}

ZuDistortPixelSphericalDegree6::Block
ZuDistortPixelSphericalDegree6::Prepare(const Eigen::VectorXd& coefficients)
{
    // Copies all nine entries in order, so the list needs at least nine. Apply reads k[0] to k[7];
    // entry 8, the nodal point, is carried but not used by the law.
    Block block{};
    for (int i = 0; i < kCoefficientCount; ++i)
    {
        block[static_cast<std::size_t>(i)] = coefficients[i];
    }
    return block;
}

void ZuDistortPixelSphericalDegree6::PrepareDistortCoefficients()
{
    distortBlock_ = Prepare(DistortCoefficientList());
}

void ZuDistortPixelSphericalDegree6::PrepareUndistortCoefficients()
{
    undistortBlock_ = Prepare(UndistortCoefficientList());
}

ZuCameraModel::Vector2d ZuDistortPixelSphericalDegree6::Apply(const Block& k, const Vector2d& point)
{
    // u and v are the point relative to the centre at (-k[0], -k[1]). The result undoes that
    // shift, so with k[2] to k[7] all zero every point maps to itself.
    const double u = point.x() + k[0];
    const double v = point.y() + k[1];
    const double rho2 = u * u + v * v;
    // Worked example: centre zero, C2 = k[2] = 0.1, the rest zero, point (1, 0). This gives rho2 =
    // 1, g = 1.1 and h = f = 0, so the result is (1.1, 0).
    const double g = 1.0 + k[2] * rho2 + k[5] * rho2 * rho2;
    const double h = k[3] + k[6] * rho2;
    const double f = k[4] + k[7] * rho2;
    return Vector2d(u * g + (rho2 + 2.0 * u * u) * h + 2.0 * u * v * f - k[0],
                    v * g + (rho2 + 2.0 * v * v) * f + 2.0 * u * v * h - k[1]);
}

ZuCameraModel::Vector2d
ZuDistortPixelSphericalDegree6::ApplyUndistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(undistortBlock_, sensorNormalized);
}

ZuCameraModel::Vector2d
ZuDistortPixelSphericalDegree6::ApplyDistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(distortBlock_, sensorNormalized);
}

[[gnu::flatten]] void ZuDistortPixelSphericalDegree6::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    PixelDistortionRows(rows, [this](const Vector2d& point)
                        { return ZuDistortPixelSphericalDegree6::ApplyUndistortPolynomial(point); });
}

[[gnu::flatten]] void ZuDistortPixelSphericalDegree6::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    PixelUndistortionRows(rows, [this](const Vector2d& point)
                          { return ZuDistortPixelSphericalDegree6::ApplyDistortPolynomial(point); });
}
