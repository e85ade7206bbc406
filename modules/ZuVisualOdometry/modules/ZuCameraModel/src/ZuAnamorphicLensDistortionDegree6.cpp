/*
 * Implements the degree-6 anamorphic law on normalized coordinates, with no centre shift but a
 * frame turned by theta. Prepare copies parameters 4 to 22 into a block. It expands D1 to D9 into
 * the horizontal coefficients and D10 to D18 into the vertical coefficients of powers of x^2 and
 * y^2, and stores the rotation by parameter 22. Apply turns the point into that frame, scales each
 * coordinate by its polynomial and turns the result back. The distort block comes from current_
 * and the undistort block from reciprocal_, and Refresh rebuilds both.
 */
#include "ZuAnamorphicLensDistortionDegree6.h"

#include "ZuLensModelCatalogue.h"

#include <algorithm>
#include <cmath>

namespace
{

// r^2, r^2 cos 2phi, r^4, r^4 cos 2phi, r^4 cos 4phi, r^6, r^6 cos 2phi,
// r^6 cos 4phi, r^6 cos 6phi expanded into the coefficients of X, Y, X^2, XY,
// Y^2, X^3, X^2 Y, X Y^2, Y^3 (X = x^2, Y = y^2).
std::array<double, 9> ExpandDegree6(const double* d)
{
    // Each r^6 term splits the same way as the lower ones. For example, r^6 cos 6phi = X^3 - 15
    // X^2 Y + 15 X Y^2 - Y^3, which is where d[8] gets its signs in the last four entries.
    return {d[0] + d[1],
            d[0] - d[1],
            d[2] + d[3] + d[4],
            2.0 * d[2] - 6.0 * d[4],
            d[2] - d[3] + d[4],
            d[5] + d[6] + d[7] + d[8],
            3.0 * d[5] + d[6] - 5.0 * d[7] - 15.0 * d[8],
            3.0 * d[5] - d[6] - 5.0 * d[7] + 15.0 * d[8],
            d[5] - d[6] + d[7] - d[8]};
}

// 1 + c0 X + c1 Y + c2 X^2 + c3 XY + c4 Y^2 + c5 X^3 + c6 X^2 Y + c7 X Y^2 + c8 Y^3,
// summed in this order.
double ExpandedDegree6Factor(const std::array<double, 9>& c, double xx, double yy)
{
    return 1.0 + c[0] * xx + c[1] * yy + c[2] * xx * xx + c[3] * xx * yy + c[4] * yy * yy +
           c[5] * xx * xx * xx + c[6] * xx * xx * yy + c[7] * xx * yy * yy + c[8] * yy * yy * yy;
}

} // namespace

ZuAnamorphicLensDistortionDegree6::ZuAnamorphicLensDistortionDegree6(int identifierA, int identifierB,
                                                                     const Vector2i& resolution)
    : ZuCalibCameraModel<24>(identifierA, identifierB, resolution,
                             {1.0, 1.0, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                              0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
{
    distortionType_ = ZuDistortionType::Anamorphic;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(ZuDistortionType::Anamorphic);
    current_ = defaults_;
    reciprocal_ = defaults_;
    // Refresh runs in this constructor so that its virtual prepare calls reach this class and both
    // blocks hold the default, distortion-free law.
    Refresh();
}

ZuAnamorphicLensDistortionDegree6::~ZuAnamorphicLensDistortionDegree6() = default;

std::shared_ptr<ZuCameraModel> ZuAnamorphicLensDistortionDegree6::Clone() const
{
    return std::make_shared<ZuAnamorphicLensDistortionDegree6>(*this);
}

ZuAnamorphicLensDistortionDegree6::CoefficientBlock
ZuAnamorphicLensDistortionDegree6::Prepare(const Parameters& parameters)
{
    CoefficientBlock block;
    std::copy_n(parameters.begin() + 4, block.raw.size(), block.raw.begin());
    block.horizontal = ExpandDegree6(&block.raw[0]);
    // Raw indices 0 to 8 feed the horizontal expansion and 9 to 17 the vertical one. Index 18 is
    // theta, and parameter 23 is not copied.
    block.vertical = ExpandDegree6(&block.raw[9]);
    const double theta = block.raw[18];
    block.rotation << std::cos(theta), -std::sin(theta), std::sin(theta), std::cos(theta);
    return block;
}

ZuCameraModel::Vector2d ZuAnamorphicLensDistortionDegree6::Apply(const CoefficientBlock& block,
                                                                 const Vector2d& point)
{
    const double c = block.rotation(0, 0);
    const double s = block.rotation(1, 0);
    // This computes q = R p. Sine and cosine are read back from the prepared matrix, so no
    // trigonometry runs per point.
    const double qx = point.x() * c - point.y() * s;
    const double qy = point.x() * s + point.y() * c;
    const double xx = qx * qx;
    const double yy = qy * qy;
    const double u = qx * ExpandedDegree6Factor(block.horizontal, xx, yy);
    const double v = qy * ExpandedDegree6Factor(block.vertical, xx, yy);
    // The result is R^T applied to (u, v), which undoes the turn. Example: theta = 0, D1 = 0.1 and
    // every other D at 0 map (0.5, 0) to 0.5 * (1 + 0.1 * 0.25) = 0.5125.
    return Vector2d(u * c + v * s, -u * s + v * c);
}

void ZuAnamorphicLensDistortionDegree6::PrepareDistortCoefficients()
{
    distortBlock_ = Prepare(current_);
}

void ZuAnamorphicLensDistortionDegree6::PrepareUndistortCoefficients()
{
    undistortBlock_ = Prepare(reciprocal_);
}

ZuCameraModel::Vector2d
ZuAnamorphicLensDistortionDegree6::DistortNormalized(const Vector2d& undistorted) const
{
    return Apply(distortBlock_, undistorted);
}

ZuCameraModel::Vector2d
ZuAnamorphicLensDistortionDegree6::UndistortNormalized(const Vector2d& distorted) const
{
    return Apply(undistortBlock_, distorted);
}

[[gnu::flatten]] void ZuAnamorphicLensDistortionDegree6::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    // As in the degree-4 model, the distortion map uses the undistort law and the undistortion map
    // uses the distort law.
    MetricDistortionRows(rows, [this](const Vector2d& point)
                         { return ZuAnamorphicLensDistortionDegree6::UndistortNormalized(point); });
}

[[gnu::flatten]] void
ZuAnamorphicLensDistortionDegree6::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    MetricUndistortionRows(rows, [this](const Vector2d& point)
                           { return ZuAnamorphicLensDistortionDegree6::DistortNormalized(point); });
}
