/*
 * Implements the degree-4 anamorphic law. Prepare copies the coefficients and expands them once
 * into Cartesian factors. Apply then scales x and y separately about a shifted centre. The distort
 * and undistort blocks are independent caches, so the matching Prepare method must run after
 * either coefficient list changes.
 */
#include "ZuDistortPixelAnamorphicDegree4.h"

#include "ZuLensModelCatalogue.h"

ZuDistortPixelAnamorphicDegree4::ZuDistortPixelAnamorphicDegree4(int identifierA, int identifierB,
                                                                 const Vector2i& resolution)
    : ZuDistortPixelCamModel(identifierA, identifierB, resolution)
{
    distortionType_ = ZuDistortionType::CineLensAnamorphicDegree4;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(distortionType_);
    SetDefaultCoefficients(Eigen::VectorXd::Zero(kCoefficientCount));
}

std::shared_ptr<ZuCameraModel> ZuDistortPixelAnamorphicDegree4::Clone() const
{
    return std::make_shared<ZuDistortPixelAnamorphicDegree4>(*this);
}

// The polar terms rho^2 (c02 + c22 cos 2phi) and rho^4 (c04 + c24 cos 2phi +
// c44 cos 4phi) written in u^2 and v^2.
ZuDistortPixelAnamorphicDegree4::Block
ZuDistortPixelAnamorphicDegree4::Prepare(const Eigen::VectorXd& coefficients)
{
    Block block;
    auto& k = block.k;
    for (int i = 0; i < kCoefficientCount; ++i)
    {
        k[static_cast<std::size_t>(i)] = coefficients[i];
    }
    // With a = u^2 and b = v^2, rho^2 cos 2phi = a - b and rho^4 cos 4phi = a^2 - 6ab + b^2, which
    // gives these sums; entries 0-4 scale x and 5-9 scale y. Example: c02 = 0.1 with the rest zero
    // gives d[0] = d[1] = 0.1.
    block.derived = {
        k[2] + k[3], k[2] - k[3], k[4] + k[5] + k[6],   2.0 * k[4] - 6.0 * k[6],  k[4] - k[5] + k[6],
        k[7] + k[8], k[7] - k[8], k[9] + k[10] + k[11], 2.0 * k[9] - 6.0 * k[11], k[9] - k[10] + k[11]};
    return block;
}

void ZuDistortPixelAnamorphicDegree4::PrepareDistortCoefficients()
{
    distortBlock_ = Prepare(DistortCoefficientList());
}

void ZuDistortPixelAnamorphicDegree4::PrepareUndistortCoefficients()
{
    undistortBlock_ = Prepare(UndistortCoefficientList());
}

ZuCameraModel::Vector2d ZuDistortPixelAnamorphicDegree4::Apply(const Block& block, const Vector2d& point)
{
    const auto& k = block.k;
    const auto& d = block.derived;
    // k[0] and k[1] shift the point into centre-relative coordinates; the result is scaled there
    // and shifted back. Example: centre 0, Cx02 = 0.1 and point (0.5, 0) give a = 0.25, fx = 1.025
    // and result (0.5125, 0). All-zero coefficients return the point unchanged.
    const double u = point.x() + k[0];
    const double v = point.y() + k[1];
    const double a = u * u;
    const double b = v * v;
    const double fx = 1.0 + a * d[0] + b * d[1] + a * a * d[2] + a * b * d[3] + b * b * d[4];
    const double fy = 1.0 + a * d[5] + b * d[6] + a * a * d[7] + a * b * d[8] + b * b * d[9];
    return Vector2d(u * fx - k[0], v * fy - k[1]);
}

ZuCameraModel::Vector2d
ZuDistortPixelAnamorphicDegree4::ApplyUndistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(undistortBlock_, sensorNormalized);
}

ZuCameraModel::Vector2d
ZuDistortPixelAnamorphicDegree4::ApplyDistortPolynomial(const Vector2d& sensorNormalized) const
{
    return Apply(distortBlock_, sensorNormalized);
}

[[gnu::flatten]] void ZuDistortPixelAnamorphicDegree4::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    // The distortion map is filled through the undistort law and the undistortion map through the
    // distort law; the qualified call skips virtual dispatch so flatten can inline it.
    PixelDistortionRows(rows, [this](const Vector2d& point)
                        { return ZuDistortPixelAnamorphicDegree4::ApplyUndistortPolynomial(point); });
}

[[gnu::flatten]] void ZuDistortPixelAnamorphicDegree4::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    PixelUndistortionRows(rows, [this](const Vector2d& point)
                          { return ZuDistortPixelAnamorphicDegree4::ApplyDistortPolynomial(point); });
}
