/*
 * Implements a pixel-level lens distortion in which each axis is scaled by its own polynomial in
 * the squared shifted coordinates. Prepare turns a coefficient vector into a block holding the raw
 * values and ten precomputed products. This runs once for the distort set and once for the
 * undistort set. Apply evaluates either block on a point, and the map-row methods hand these
 * per-point functions to the base class's row routines.
 */
#include "ZuDistortPixelAnamorphicDegree2.h"

#include "ZuLensModelCatalogue.h"

ZuDistortPixelAnamorphicDegree2::ZuDistortPixelAnamorphicDegree2(int identifierA, int identifierB,
                                                                 const Vector2i& resolution)
    : ZuDistortPixelCamModel(identifierA, identifierB, resolution)
{
    distortionType_ = ZuDistortionType::CineLensAnamorphicDegree2;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(distortionType_);
    Eigen::VectorXd defaults = Eigen::VectorXd::Zero(kCoefficientCount);
    defaults[1] = 1.0; // no squeeze
    // With k[1] = 1 and every other coefficient 0, all derived terms are 0, so Apply returns its
    // input unchanged.
    SetDefaultCoefficients(defaults);
}

std::shared_ptr<ZuCameraModel> ZuDistortPixelAnamorphicDegree2::Clone() const
{
    // Copy-constructs a new model from this one and returns it as the base type.
    return std::make_shared<ZuDistortPixelAnamorphicDegree2>(*this);
}

void ZuDistortPixelAnamorphicDegree2::ClampCoefficients(Eigen::VectorXd& coefficients) const
{
    ClampCoefficientsFrom(coefficients, 2);
}

ZuDistortPixelAnamorphicDegree2::Block
ZuDistortPixelAnamorphicDegree2::Prepare(const Eigen::VectorXd& coefficients)
{
    Block block;
    auto& k = block.k;
    for (int i = 0; i < kCoefficientCount; ++i)
    {
        k[static_cast<std::size_t>(i)] = coefficients[i];
    }
    // d[0], d[1], d[4], d[5] and d[6] are the x factor's terms in a = u², b = v², a², ab and b²;
    // d[2], d[3], d[7], d[8] and d[9] are the y factor's. The quartic part is k[4]·(a + b)² on
    // both axes. On x it and the quadratic terms are divided by k[1].
    block.derived = {k[0] / k[1],       (k[0] + k[2]) / k[1], k[0] + k[3], k[0],       k[4] / k[1],
                     2.0 * k[4] / k[1], k[4] / k[1],          k[4],        2.0 * k[4], k[4]};
    return block;
}

void ZuDistortPixelAnamorphicDegree2::PrepareDistortCoefficients()
{
    distortBlock_ = Prepare(DistortCoefficientList());
}

void ZuDistortPixelAnamorphicDegree2::PrepareUndistortCoefficients()
{
    undistortBlock_ = Prepare(UndistortCoefficientList());
}

ZuCameraModel::Vector2d ZuDistortPixelAnamorphicDegree2::Apply(const Block& block, const Vector2d& point)
{
    const auto& k = block.k;
    const auto& d = block.derived;
    // k[5] and k[6] shift the point before the polynomial and are subtracted again afterwards, so
    // they move the centre of the distortion.
    const double u = point.x() + k[5];
    const double v = point.y() + k[6];
    const double a = u * u;
    const double b = v * v;
    // Example: k = (0.1, 1, 0, 0, 0, 0, 0) and point (1, 0) give a = 1, fx = 1.1 and x = 1.1; fy
    // is also 1.1 through d[2] = 0.1, but v = 0 keeps y at 0.
    const double fx = 1.0 + a * d[0] + b * d[1] + a * a * d[4] + a * b * d[5] + b * b * d[6];
    const double fy = 1.0 + a * d[2] + b * d[3] + a * a * d[7] + a * b * d[8] + b * b * d[9];
    return Vector2d(u * fx - k[5], v * fy - k[6]);
}

ZuCameraModel::Vector2d
ZuDistortPixelAnamorphicDegree2::ApplyUndistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(undistortBlock_, sensorNormalized);
}

ZuCameraModel::Vector2d
ZuDistortPixelAnamorphicDegree2::ApplyDistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(distortBlock_, sensorNormalized);
}

[[gnu::flatten]] void ZuDistortPixelAnamorphicDegree2::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    // The qualified name calls this class's own polynomial without virtual dispatch, and flatten
    // asks for calls in this body to be inlined where possible; here the distortion map rows are
    // filled with the undistort polynomial.
    PixelDistortionRows(rows, [this](const Vector2d& point)
                        { return ZuDistortPixelAnamorphicDegree2::ApplyUndistortPolynomial(point); });
}

[[gnu::flatten]] void ZuDistortPixelAnamorphicDegree2::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    // Mirrors the method above, filling the undistortion map rows with the distort polynomial.
    PixelUndistortionRows(rows, [this](const Vector2d& point)
                          { return ZuDistortPixelAnamorphicDegree2::ApplyDistortPolynomial(point); });
}
