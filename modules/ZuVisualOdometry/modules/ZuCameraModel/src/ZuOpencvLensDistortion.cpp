/*
 * Implements OpenCV's rational radial, tangential and thin-prism distortion with one static law,
 * Apply, used in both directions. Distorting evaluates it with current_, and undistorting
 * evaluates it with reciprocal_. The map-row functions hand the base-class row loops the point law
 * of the opposite direction.
 */
#include "ZuOpencvLensDistortion.h"

#include "ZuLensModelCatalogue.h"

ZuOpencvLensDistortion::ZuOpencvLensDistortion(int identifierA, int identifierB, const Vector2i& resolution)
    : ZuCalibCameraModel<17>(
          identifierA, identifierB, resolution,
          {1.0, 1.0, 0.5, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
{
    // Both parameter sets start as the defaults, whose distortion coefficients are all zero, so
    // Apply returns every point unchanged until they change. Refresh runs only after both sets are
    // assigned.
    distortionType_ = ZuDistortionType::Opencv;
    parameterTable_ = ZuLensModelCatalogue::ParameterTable(ZuDistortionType::Opencv);
    current_ = defaults_;
    reciprocal_ = defaults_;
    Refresh();
}

ZuOpencvLensDistortion::~ZuOpencvLensDistortion() = default;

std::shared_ptr<ZuCameraModel> ZuOpencvLensDistortion::Clone() const
{
    return std::make_shared<ZuOpencvLensDistortion>(*this);
}

ZuCameraModel::Vector2d ZuOpencvLensDistortion::Apply(const Parameters& p, const Vector2d& point)
{
    // Only parameters 4 to 15 enter the law; parameters 0 to 3 and 16 are not read here.
    const double k1 = p[4], k2 = p[5], k3 = p[6], k4 = p[7], k5 = p[8], k6 = p[9];
    const double p1 = p[10], p2 = p[11], s1 = p[12], s2 = p[13], s3 = p[14], s4 = p[15];
    const double x = point.x();
    const double y = point.y();
    const double r2 = x * x + y * y;
    const double r4 = r2 * r2;
    const double r6 = r4 * r2;
    // Example: k1 = 0.1, every other coefficient zero, point (1, 0). Then r2 = 1 and radial = 1.1,
    // so the result is (1.1, 0).
    const double radial = (1.0 + k1 * r2 + k2 * r4 + k3 * r6) / (1.0 + k4 * r2 + k5 * r4 + k6 * r6);
    return Vector2d(x * radial + 2.0 * p1 * x * y + p2 * (r2 + 2.0 * x * x) + s1 * r2 + s2 * r4,
                    y * radial + p1 * (r2 + 2.0 * y * y) + 2.0 * p2 * x * y + s3 * r2 + s4 * r4);
}

ZuCameraModel::Vector2d ZuOpencvLensDistortion::DistortNormalized(const Vector2d& undistorted) const
{
    return Apply(current_, undistorted);
}

ZuCameraModel::Vector2d ZuOpencvLensDistortion::UndistortNormalized(const Vector2d& distorted) const
{
    return Apply(reciprocal_, distorted);
}

[[gnu::flatten]] void ZuOpencvLensDistortion::ComputeDistortionMapRows(const ZuMapRows& rows) const
{
    // The qualified call binds this class's function statically, so a subclass override is not
    // used here, and flatten can inline the law into the row loop.
    MetricDistortionRows(rows, [this](const Vector2d& point)
                         { return ZuOpencvLensDistortion::UndistortNormalized(point); });
}

[[gnu::flatten]] void ZuOpencvLensDistortion::ComputeUndistortionMapRows(const ZuMapRows& rows) const
{
    MetricUndistortionRows(rows, [this](const Vector2d& point)
                           { return ZuOpencvLensDistortion::DistortNormalized(point); });
}
