/*
 * Builds the type-6 Brown-Conrady model and evaluates it. One static Apply serves distortion with
 * the current coefficients and undistortion with the reciprocal ones, so the inverse takes the
 * same polynomial form. Construction sets the type, the table and both parameter sets before
 * Refresh. The map-row methods pass a statically bound per-point law to the base class's row
 * fillers.
 */
#include "ZuSimpleBrownModelLensDistortion.h"

#include "ZuLensModelCatalogue.h"

// All five lens coefficients default to zero, which makes Apply the identity for the defaults and
// for the starting reciprocal set.
ZuSimpleBrownModelLensDistortion::ZuSimpleBrownModelLensDistortion(int identifierA, int identifierB,
                                                                   const Vector2i& resolution)
    : ZuCalibCameraModel<10>(identifierA, identifierB, resolution,
                             {1.0, 1.0, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
{
    distortionType_ = ZuDistortionType::SimpleBrownModel;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(ZuDistortionType::SimpleBrownModel);
    current_ = defaults_;
    reciprocal_ = defaults_;
    Refresh();
}

ZuSimpleBrownModelLensDistortion::~ZuSimpleBrownModelLensDistortion() = default;

// The copy constructor runs, so the clone keeps both parameter sets.
std::shared_ptr<ZuCameraModel> ZuSimpleBrownModelLensDistortion::Clone() const
{
    return std::make_shared<ZuSimpleBrownModelLensDistortion>(*this);
}

ZuCameraModel::Vector2d ZuSimpleBrownModelLensDistortion::Apply(const Parameters& p, const Vector2d& point)
{
    // Slot 9 is not read. radial scales the point, and P1 and P2 add tangential terms that do not
    // vanish on an axis. Example: K1 = 0.2, P1 = 0.01 at (0.5, 0) gives r2 = 0.25, radial = 1.05
    // and the result (0.525, 0.0025).
    const double k1 = p[4], k2 = p[5], k3 = p[6], p1 = p[7], p2 = p[8];
    const double x = point.x();
    const double y = point.y();
    const double r2 = x * x + y * y;
    const double r4 = r2 * r2;
    const double r6 = r4 * r2;
    const double radial = 1.0 + k1 * r2 + k2 * r4 + k3 * r6;
    return Vector2d(x * radial + 2.0 * p1 * x * y + p2 * (r2 + 2.0 * x * x),
                    y * radial + p1 * (r2 + 2.0 * y * y) + 2.0 * p2 * x * y);
}

ZuCameraModel::Vector2d ZuSimpleBrownModelLensDistortion::DistortNormalized(const Vector2d& undistorted) const
{
    return Apply(current_, undistorted);
}

ZuCameraModel::Vector2d ZuSimpleBrownModelLensDistortion::UndistortNormalized(const Vector2d& distorted) const
{
    return Apply(reciprocal_, distorted);
}

// The distortion map is filled with the reciprocal law and the undistortion map with the forward
// law. The qualified calls skip virtual dispatch, so flatten can inline them.
[[gnu::flatten]] void ZuSimpleBrownModelLensDistortion::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    MetricDistortionRows(rows, [this](const Vector2d& point)
                         { return ZuSimpleBrownModelLensDistortion::UndistortNormalized(point); });
}

[[gnu::flatten]] void
ZuSimpleBrownModelLensDistortion::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    MetricUndistortionRows(rows, [this](const Vector2d& point)
                           { return ZuSimpleBrownModelLensDistortion::DistortNormalized(point); });
}
