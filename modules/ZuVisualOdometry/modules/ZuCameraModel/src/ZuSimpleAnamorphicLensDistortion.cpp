/*
 * Builds the type-4 anamorphic model and evaluates its law. One static Apply serves distortion
 * with the current coefficients and undistortion with the reciprocal ones, so both directions are
 * the same polynomial with different parameter sets. The map-row methods hand a per-point law to
 * the base class's row fillers.
 */
#include "ZuSimpleAnamorphicLensDistortion.h"

#include "ZuLensModelCatalogue.h"

// K1, K2 and the squeeze default to zero, so Apply returns every point unchanged until
// coefficients are set.
ZuSimpleAnamorphicLensDistortion::ZuSimpleAnamorphicLensDistortion(int identifierA, int identifierB,
                                                                   const Vector2i& resolution)
    : ZuCalibCameraModel<8>(identifierA, identifierB, resolution, {1.0, 1.0, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0})
{
    distortionType_ = ZuDistortionType::SimpleAnamorphic;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(ZuDistortionType::SimpleAnamorphic);
    // Both sets start as the defaults, so undistortion is the identity before any reciprocal fit.
    // Refresh runs last, once type, table and both sets are in place.
    current_ = defaults_;
    reciprocal_ = defaults_;
    Refresh();
}

ZuSimpleAnamorphicLensDistortion::~ZuSimpleAnamorphicLensDistortion() = default;

// make_shared of *this invokes the copy constructor, so the clone carries the type and both
// parameter sets as they stand.
std::shared_ptr<ZuCameraModel> ZuSimpleAnamorphicLensDistortion::Clone() const
{
    return std::make_shared<ZuSimpleAnamorphicLensDistortion>(*this);
}

ZuCameraModel::Vector2d ZuSimpleAnamorphicLensDistortion::Apply(const Parameters& p, const Vector2d& point)
{
    // Slot 7 is not read here. Example: K1 = 0.1, K2 = 0, squeeze = 2 at (1, 1) gives r2 = 2, g =
    // 0.2 and the result (1.2, 1.4). A squeeze of 0 leaves y unchanged whatever g is.
    const double k1 = p[4], k2 = p[5], squeeze = p[6];
    const double x = point.x();
    const double y = point.y();
    const double r2 = x * x + y * y;
    const double g = k1 * r2 + k2 * r2 * r2;
    return Vector2d(x * (1.0 + g), y * (1.0 + squeeze * g));
}

ZuCameraModel::Vector2d ZuSimpleAnamorphicLensDistortion::DistortNormalized(const Vector2d& undistorted) const
{
    return Apply(current_, undistorted);
}

ZuCameraModel::Vector2d ZuSimpleAnamorphicLensDistortion::UndistortNormalized(const Vector2d& distorted) const
{
    return Apply(reciprocal_, distorted);
}

// The distortion map's rows take the reciprocal law and the undistortion map's rows the forward
// law. The qualified call binds statically, so flatten can inline it into the row loop.
[[gnu::flatten]] void ZuSimpleAnamorphicLensDistortion::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    MetricDistortionRows(rows, [this](const Vector2d& point)
                         { return ZuSimpleAnamorphicLensDistortion::UndistortNormalized(point); });
}

[[gnu::flatten]] void
ZuSimpleAnamorphicLensDistortion::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    MetricUndistortionRows(rows, [this](const Vector2d& point)
                           { return ZuSimpleAnamorphicLensDistortion::DistortNormalized(point); });
}
