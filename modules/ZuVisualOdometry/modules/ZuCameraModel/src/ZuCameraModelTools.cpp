/*
 * Fits the reciprocal (undistortion) coefficients of a metric camera model with the
 * Levenberg–Marquardt base class. ComputeReciprocal seeds the unknowns and collects grid pairs of
 * distorted and undistorted normalized points inside the effective image area, or the whole sensor
 * when that area leaves too few. It then runs Minimize and reports the pixel error. The overridden
 * Linearize and ComputeError each write the coefficients under evaluation into the borrowed model
 * before undistorting the pairs, so the model changes with every step and pairs_ is read by all of
 * them.
 */
#include "ZuCameraModelTools.h"

#include "ZuCameraModel/ZuLogger.h"
#include "ZuGridBox.h"
#include "ZuReciprocalFitWarnings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{

constexpr const char* kCameraModelToolsSourcePath =
    "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuCameraModelTools.cpp";
constexpr int kGridCount = 20;
// The 20 grid positions j * kGridStep run from 0 to 1, up to rounding, in relative coordinates:
// 400 points before the area test.
constexpr double kGridStep = 0.05263157894736842; // 1 / 19
// An image area narrower than this share of the sensor is ignored.
constexpr double kMinimumAreaShare = 0.3;

} // namespace

// The unknowns are the model's parameters beyond its intrinsic ones.
ZucDistortMetricReciprocalCalibrator::ZucDistortMetricReciprocalCalibrator(ZuDistortMetricCameraModel& model)
    : ZuLevenbergMarquardt<-1, double>(model.GetParameterCount() - ZuCameraModel::kIntrinsicCount),
      model_(model)
{
    Reset();
}

ZucDistortMetricReciprocalCalibrator::~ZucDistortMetricReciprocalCalibrator() = default;

void ZucDistortMetricReciprocalCalibrator::ComputeReciprocal(const std::vector<double>& start)
{
    // Pairs are cleared and Reset runs again, so a second call starts without the points of the
    // first.
    pairs_.clear();
    Reset();
    // A start of another length fills what it has; the rest stays 0.
    const int count = std::min(n_, static_cast<int>(start.size()));
    for (int k = 0; k < count; ++k)
    {
        x_[k] = start[static_cast<std::size_t>(k)];
    }
    CollectGridPairs();
    Minimize();
    // ComputePixelError stores x_, so the model ends with the accepted coefficients rather than
    // the last trial from ComputeError.
    const double pixelError = ComputePixelError();
    Report(pixelError);
    ZuReciprocalFitWarnings::LogUnconverged(model_.GetDistortionType(), converged_, maxIterationsReached_,
                                            iteration_, pixelError);
}

void ZucDistortMetricReciprocalCalibrator::CollectGridPairs()
{
    const Eigen::Vector2d sensor = model_.GetEffectiveSensorSize();
    Eigen::Vector2d area = model_.GetEffectiveImageAreaSize();
    Eigen::Vector2d offset = model_.GetEffectiveImageAreaOffset();
    // Example: with sensor width 36 and area width 10, 0.3 * 36 = 10.8 > 10, so the whole sensor
    // is used with no offset.
    if (kMinimumAreaShare * sensor.x() > area.x() || kMinimumAreaShare * sensor.y() > area.y())
    {
        area = sensor;
        offset = Eigen::Vector2d::Zero();
    }
    // The area is centred on the sensor and shifted by offset. Sensor 36, area 24 and offset 2
    // give corner 8, lo 8/36 ≈ 0.222 and hi 32/36 ≈ 0.889, each clamped to [0, 1].
    const Eigen::Vector2d corner = (sensor - area) / 2.0 + offset;
    const Eigen::Vector2d lo(std::max(0.0, corner.x() / sensor.x()), std::max(0.0, corner.y() / sensor.y()));
    const Eigen::Vector2d hi(std::min(1.0, (area.x() + corner.x()) / sensor.x()),
                             std::min(1.0, (area.y() + corner.y()) / sensor.y()));
    AppendGridPairsWithin(lo, hi);
    // An area clamped to the sensor's edge (or off it) keeps too few points to fix the coefficients,
    // and a fit to them is wrong everywhere else.
    if (ZuReciprocalFitWarnings::IsTooFewGridPoints(pairs_.size(), n_))
    {
        ZuReciprocalFitWarnings::LogAreaFallback(model_.GetDistortionType(), pairs_.size(), n_);
        pairs_.clear();
        AppendGridPairsWithin(Eigen::Vector2d::Zero(), Eigen::Vector2d::Ones());
    }
}

void ZucDistortMetricReciprocalCalibrator::AppendGridPairsWithin(const Eigen::Vector2d& lo,
                                                                 const Eigen::Vector2d& hi)
{
    // The bounds and each grid point are compared in normalized coordinates.
    const Eigen::Vector2d normalizedLo = model_.RelativeToNormalized(lo);
    const Eigen::Vector2d normalizedHi = model_.RelativeToNormalized(hi);
    for (int i = 0; i < kGridCount; ++i)
    {
        const double y = i * kGridStep;
        for (int j = 0; j < kGridCount; ++j)
        {
            const Eigen::Vector2d v = model_.RelativeToNormalized(Eigen::Vector2d(j * kGridStep, y));
            if (ZuIsWithinBox(v, normalizedLo, normalizedHi))
            {
                // The distorted point is the input of the reciprocal, and the grid point is its
                // target.
                pairs_.push_back({model_.DistortNormalized(v), v});
            }
        }
    }
}

void ZucDistortMetricReciprocalCalibrator::StoreCoefficients(const Vector& coefficients)
{
    model_.SetUndistortCoefficients(std::vector<double>(coefficients.data(), coefficients.data() + n_));
}

void ZucDistortMetricReciprocalCalibrator::Linearize()
{
    // x_ is written into the model first, since ComputeError may have left a trial vector there.
    // Each pair gives two rows, one per coordinate, each with its residual and Jacobian row.
    rows_.clear();
    StoreCoefficients(x_);
    for (const GridPair& pair : pairs_)
    {
        const Eigen::Vector2d residual = pair.undistorted - model_.UndistortNormalized(pair.distorted);
        const Eigen::MatrixXd jacobian = model_.ComputeUndistortCoefficientJacobian(pair.distorted);
        rows_.push_back({residual.x(), jacobian.row(0).transpose()});
        rows_.push_back({residual.y(), jacobian.row(1).transpose()});
    }
}

double ZucDistortMetricReciprocalCalibrator::ComputeError()
{
    StoreCoefficients(xNew_);
    double sum = 0.0;
    for (const GridPair& pair : pairs_)
    {
        sum += (pair.undistorted - model_.UndistortNormalized(pair.distorted)).squaredNorm();
    }
    // RMS per coordinate: two pairs with residuals (0.001, 0) and (0, 0.001) give a sum of 2e-6,
    // then 0.5 * 2e-6 / 2 = 5e-7, whose root is ≈ 7.07e-4.
    return std::sqrt(0.5 * sum / static_cast<double>(pairs_.size()));
}

double ZucDistortMetricReciprocalCalibrator::SumSquaredPixelResiduals() const
{
    double sum = 0.0;
    for (const GridPair& pair : pairs_)
    {
        // Both points go through focal and centre, so the residual is in pixels.
        sum += (model_.NormalizedToPixel(pair.undistorted) -
                model_.NormalizedToPixel(model_.UndistortNormalized(pair.distorted)))
                   .squaredNorm();
    }
    return sum;
}

double ZucDistortMetricReciprocalCalibrator::ComputePixelError()
{
    StoreCoefficients(x_);
    if (pairs_.empty())
    {
        return 0.0;
    }
    return std::sqrt(0.5 * SumSquaredPixelResiduals() / static_cast<double>(pairs_.size()));
}

void ZucDistortMetricReciprocalCalibrator::Report(double pixelError) const
{
    std::ostringstream text;
    text << " Converged : " << (converged_ ? 1 : 0) << "  with an error or of " << pixelError << " pixels";
    // Traced under the method's name with a fixed source location.
    ZuLogger::ZuLog_Trace("ComputeReciprocal",
                          ZuLogger::WithSourceLocation(text.str(), kCameraModelToolsSourcePath, 149));
}
