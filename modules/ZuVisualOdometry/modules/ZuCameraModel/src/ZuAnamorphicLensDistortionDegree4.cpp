/*
 * Implements the degree-4 anamorphic law on normalized coordinates. Prepare copies parameters 4 to
 * 16 into a block and expands the two sets of five D values into coefficients of powers of x^2 and
 * y^2. Apply then evaluates the horizontal and vertical polynomials about the shifted centre. The
 * distort block is prepared from current_ and the undistort block from reciprocal_, so either law
 * only reads a block and can be called from several threads.
 */
#include "ZuAnamorphicLensDistortionDegree4.h"

#include "ZuLensModelCatalogue.h"

#include <algorithm>
#include <cmath>

namespace
{

// r^2, r^2 cos 2phi, r^4, r^4 cos 2phi, r^4 cos 4phi expanded into the
// coefficients of X, Y, X^2, XY, Y^2 (X = x^2, Y = y^2).
std::array<double, 5> ExpandDegree4(const double* d)
{
    // Example: D1 = 0.1 with every other D at 0 gives X and Y coefficients of 0.1 each and zero
    // for the quartic terms, so the factor is 1 + 0.1 r^2.
    return {d[0] + d[1], d[0] - d[1], d[2] + d[3] + d[4], 2.0 * d[2] - 6.0 * d[4], d[2] - d[3] + d[4]};
}

// q (1 + c0 X + c1 Y + c2 X^2 + c3 XY + c4 Y^2), summed in this order.
double Factor(const std::array<double, 5>& c, double xx, double yy)
{
    return 1.0 + c[0] * xx + c[1] * yy + c[2] * xx * xx + c[3] * xx * yy + c[4] * yy * yy;
}

} // namespace

ZuAnamorphicLensDistortionDegree4::ZuAnamorphicLensDistortionDegree4(int identifierA, int identifierB,
                                                                     const Vector2i& resolution)
    : ZuCalibCameraModel<18>(
          identifierA, identifierB, resolution,
          {1.0, 1.0, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
{
    distortionType_ = ZuDistortionType::AnamorphicNew;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(ZuDistortionType::AnamorphicNew);
    // Both sets start at the defaults, which are focal 1, centre 0.5 and no distortion. Refresh
    // runs in this constructor, where its virtual prepare calls reach this class's overrides, so
    // both blocks are filled before first use.
    current_ = defaults_;
    reciprocal_ = defaults_;
    Refresh();
}

ZuAnamorphicLensDistortionDegree4::~ZuAnamorphicLensDistortionDegree4() = default;

std::shared_ptr<ZuCameraModel> ZuAnamorphicLensDistortionDegree4::Clone() const
{
    return std::make_shared<ZuAnamorphicLensDistortionDegree4>(*this);
}

ZuAnamorphicLensDistortionDegree4::CoefficientBlock
ZuAnamorphicLensDistortionDegree4::Prepare(const Parameters& parameters)
{
    CoefficientBlock block;
    // Thirteen values are copied, parameters 4 to 16; parameter 17, the nodal point, is not read.
    std::copy_n(parameters.begin() + 4, block.raw.size(), block.raw.begin());
    block.horizontal = ExpandDegree4(&block.raw[2]);
    block.vertical = ExpandDegree4(&block.raw[7]);
    const double theta = block.raw[12];
    block.rotation << std::cos(theta), -std::sin(theta), std::sin(theta), std::cos(theta);
    return block;
}

ZuCameraModel::Vector2d ZuAnamorphicLensDistortionDegree4::Apply(const CoefficientBlock& block,
                                                                 const Vector2d& point)
{
    const double cx = block.raw[0];
    const double cy = block.raw[1];
    // Example: shift (0.1, 0), point (0.2, 0) and D1 = 0.1 give qx = 0.3 and a factor of 1 + 0.1 *
    // 0.09 = 1.009, so x = 0.3027 - 0.1 = 0.2027.
    const double qx = point.x() + cx;
    const double qy = point.y() + cy;
    const double xx = qx * qx;
    const double yy = qy * qy;
    return Vector2d(qx * Factor(block.horizontal, xx, yy) - cx, qy * Factor(block.vertical, xx, yy) - cy);
}

void ZuAnamorphicLensDistortionDegree4::PrepareDistortCoefficients()
{
    distortBlock_ = Prepare(current_);
}

void ZuAnamorphicLensDistortionDegree4::PrepareUndistortCoefficients()
{
    undistortBlock_ = Prepare(reciprocal_);
}

ZuCameraModel::Vector2d
ZuAnamorphicLensDistortionDegree4::DistortNormalized(const Vector2d& undistorted) const
{
    return Apply(distortBlock_, undistorted);
}

ZuCameraModel::Vector2d
ZuAnamorphicLensDistortionDegree4::UndistortNormalized(const Vector2d& distorted) const
{
    return Apply(undistortBlock_, distorted);
}

[[gnu::flatten]] void ZuAnamorphicLensDistortionDegree4::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    // The distortion map is filled with the undistort law and the undistortion map with the
    // distort law. The qualified call skips virtual dispatch, so the law is bound statically.
    MetricDistortionRows(rows, [this](const Vector2d& point)
                         { return ZuAnamorphicLensDistortionDegree4::UndistortNormalized(point); });
}

[[gnu::flatten]] void
ZuAnamorphicLensDistortionDegree4::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    MetricUndistortionRows(rows, [this](const Vector2d& point)
                           { return ZuAnamorphicLensDistortionDegree4::DistortNormalized(point); });
}
