/*
 * Fits the undistortion polynomial of a pixel-table lens model in two ways, both as
 * Levenberg–Marquardt over the model's C coefficients. The reciprocal calibrator builds grid
 * pairs: each sensor-normalized point is pushed through the distortion polynomial, and the
 * undistortion coefficients are fitted so that the undistortion law maps each distorted point back
 * to its source. The line-segment calibrator takes pixel polylines that should be straight,
 * undistorts them through the model and minimizes how far they bend. Both write every trial vector
 * into the model through SetUndistortCoefficients, so the model's undistort list changes while a
 * fit runs and is left at the accepted coefficients when it ends.
 */
#include "ZuDistortPixelCamModelTools.h"

#include "ZuCameraModel/ZuLogger.h"
#include "ZuCentralDifference.h"
#include "ZuGridBox.h"
#include "ZuReciprocalFitWarnings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{

constexpr const char* kDistortPixelCamModelToolsSourcePath =
    "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuDistortPixelCamModelTools.cpp";
// Points per axis of the grid: 20 gives 400 candidates and 100 gives 10000, before the image-area
// filter drops any.
constexpr int kSparseGridCount = 20;
constexpr int kDenseGridCount = 100;
constexpr int kLineFitMaxIterations = 1000;
// AddLineSegment drops shorter polylines without a message; GetUndistortedSegments refuses fewer
// than kMinimumUndistortedPoints.
constexpr std::size_t kMinimumLinePoints = 4;
constexpr std::size_t kMinimumUndistortedPoints = 3;

// The tag is not written, so the text names the function that refused.
void LogError(const char* function, const char* message)
{
    ZuLogger::ZuLog_Error(
        function, ZuLogger::WithSourceLocation(message, kDistortPixelCamModelToolsSourcePath, function));
}

} // namespace

// ---------------------------------------------------------------------------
// Reciprocal fit

ZuDistorPixelCamModelReciprocalCalibrator::ZuDistorPixelCamModelReciprocalCalibrator(
    ZuDistortPixelCamModel& model)
    : ZuLevenbergMarquardt<-1, double>(model.GetCoefficientCount()), model_(model)
{
    Reset();
    denseRows_ = true;
}

ZuDistorPixelCamModelReciprocalCalibrator::~ZuDistorPixelCamModelReciprocalCalibrator() = default;

// Starts from the defaults, not the current coefficients, so a fit does not
// depend on what the model held before.
void ZuDistorPixelCamModelReciprocalCalibrator::ComputeReciprocal(bool dense)
{
    pairs_.clear();
    distortedPoints_.clear();
    Reset();
    // x_ takes its size, C, and its start from the model's defaults.
    x_ = model_.GetDefaultCoefficients();
    CollectGridPairs(dense ? kDenseGridCount : kSparseGridCount);
    Minimize();
    // ComputePixelError stores x_ in the model, so the model ends the fit holding the accepted
    // coefficients.
    const double pixelError = ComputePixelError();
    Report(pixelError);
    ZuReciprocalFitWarnings::LogUnconverged(model_.GetDistortionType(), converged_, maxIterationsReached_,
                                            iteration_, pixelError);
}

// The grid spans the whole image and keeps the points inside the image area;
// unlike the metric fit, a small area is sampled as it is, unless it keeps
// too few points to fix the coefficients (an area clamped to the sensor's edge
// or off it): a fit to them is wrong everywhere else, so the whole sensor is
// sampled instead.
void ZuDistorPixelCamModelReciprocalCalibrator::CollectGridPairs(int count)
{
    const Eigen::Vector2d sensor = model_.GetEffectiveSensorSize();
    const Eigen::Vector2d area = model_.GetEffectiveImageAreaSize();
    const Eigen::Vector2d offset = model_.GetEffectiveImageAreaOffset();
    // Example: a sensor 36 wide with a centred area 24 wide and zero offset gives corner 6, so lo
    // = 6/36 ≈ 0.167 and hi = 30/36 ≈ 0.833 in relative units.
    const Eigen::Vector2d corner = (sensor - area) / 2.0 + offset;
    // Clamping to [0, 1] keeps only the part of an area that lies on the sensor when the offset
    // pushes it past an edge.
    const Eigen::Vector2d lo(std::max(0.0, corner.x() / sensor.x()), std::max(0.0, corner.y() / sensor.y()));
    const Eigen::Vector2d hi(std::min(1.0, (area.x() + corner.x()) / sensor.x()),
                             std::min(1.0, (area.y() + corner.y()) / sensor.y()));
    AppendGridPairsWithin(count, lo, hi);
    if (ZuReciprocalFitWarnings::IsTooFewGridPoints(pairs_.size(), n_))
    {
        ZuReciprocalFitWarnings::LogAreaFallback(model_.GetDistortionType(), pairs_.size(), n_);
        pairs_.clear();
        distortedPoints_.clear();
        AppendGridPairsWithin(count, Eigen::Vector2d::Zero(), Eigen::Vector2d::Ones());
    }
}

void ZuDistorPixelCamModelReciprocalCalibrator::AppendGridPairsWithin(int count, const Eigen::Vector2d& lo,
                                                                      const Eigen::Vector2d& hi)
{
    // Both ends are included: with count 20 the step is 1/19 and the coordinates run 0, 1/19, …,
    // 1.
    const double step = 1.0 / (count - 1);
    for (int i = 0; i < count; ++i)
    {
        for (int j = 0; j < count; ++j)
        {
            // j walks x and i walks y, so the points run row by row.
            const Eigen::Vector2d relative(j * step, i * step);
            if (!ZuIsWithinBox(relative, lo, hi))
            {
                continue;
            }
            const Eigen::Vector2d point = model_.RelativeToSensorNormalized(relative);
            // The distorted point is the input of the undistortion law and the original point is
            // its target; distortedPoints_ stays parallel to pairs_ for the Jacobian call.
            pairs_.push_back({model_.ApplyDistortPolynomial(point), point});
            distortedPoints_.push_back(pairs_.back().distorted);
        }
    }
}

void ZuDistorPixelCamModelReciprocalCalibrator::StoreCoefficients(const Vector& coefficients)
{
    model_.SetUndistortCoefficients(coefficients);
}

// Row 2i is the x residual of pair i, row 2i + 1 its y residual, each with its row of the undistortion
// law's coefficient Jacobian; the storage of the first step is filled again by every later one.
void ZuDistorPixelCamModelReciprocalCalibrator::Linearize()
{
    // Both the residuals and the Jacobian read the model's undistort list, so x_ must be stored
    // before either is computed.
    StoreCoefficients(x_);
    rowResiduals_.resize(2 * static_cast<Eigen::Index>(pairs_.size()));
    for (std::size_t i = 0; i < pairs_.size(); ++i)
    {
        const GridPair& pair = pairs_[i];
        const Eigen::Vector2d residual = pair.undistorted - model_.ApplyUndistortPolynomial(pair.distorted);
        rowResiduals_[2 * static_cast<Eigen::Index>(i)] = residual.x();
        rowResiduals_[2 * static_cast<Eigen::Index>(i) + 1] = residual.y();
    }
    // Row order matches rowResiduals_: rows 2i and 2i + 1 belong to pair i.
    model_.ComputeUndistortCoefficientJacobianRows(distortedPoints_, rowJacobians_);
}

double ZuDistorPixelCamModelReciprocalCalibrator::ComputeError()
{
    StoreCoefficients(xNew_);
    double sum = 0.0;
    for (const GridPair& pair : pairs_)
    {
        sum += (pair.undistorted - model_.ApplyUndistortPolynomial(pair.distorted)).squaredNorm();
    }
    // Root mean square over the 2N coordinates. Example: two pairs with squared norms 0.02 and
    // 0.06 give sqrt(0.5 · 0.08 / 2) = sqrt(0.02) ≈ 0.141.
    return std::sqrt(0.5 * sum / static_cast<double>(pairs_.size()));
}

double ZuDistorPixelCamModelReciprocalCalibrator::ComputePixelError()
{
    StoreCoefficients(x_);
    double sum = 0.0;
    for (const GridPair& pair : pairs_)
    {
        // Same measure as ComputeError, but both the target and the result are first converted to
        // pixels, so the reported figure is in pixels.
        sum += (model_.SensorNormalizedToPixel(pair.undistorted) -
                model_.SensorNormalizedToPixel(model_.ApplyUndistortPolynomial(pair.distorted)))
                   .squaredNorm();
    }
    return std::sqrt(0.5 * sum / static_cast<double>(pairs_.size()));
}

void ZuDistorPixelCamModelReciprocalCalibrator::Report(double pixelError) const
{
    std::ostringstream text;
    text << " Converged : " << (converged_ ? 1 : 0) << " with an error or of " << pixelError << " pixels";
    ZuLogger::ZuLog_Debug("ComputeReciprocal", ZuLogger::WithSourceLocation(
                                                   text.str(), kDistortPixelCamModelToolsSourcePath, 394));
}

// ---------------------------------------------------------------------------
// Line segments

ZuLineSegment::ZuLineSegment(const std::vector<Eigen::Vector2d>& points) : mDistortedLineSegments(points) {}

// Undistorts each pixel with the law alone, without the pinhole step; returns an empty list for a
// null model or fewer than 3 points, which ComputeError then reports as -1.
std::vector<Eigen::Vector2d> ZuLineSegment::GetUndistortedSegments(const ZuDistortPixelCamModel* model) const
{
    constexpr const char* kFunction = "GetUndistortedSegments";
    if (model == nullptr)
    {
        LogError(kFunction, " lModel is NullPtr...");
        return {};
    }
    if (mDistortedLineSegments.empty())
    {
        LogError(kFunction, " mDistortedLineSegments Is Empty");
        return {};
    }
    if (mDistortedLineSegments.size() < kMinimumUndistortedPoints)
    {
        LogError(kFunction, " mDistortedLineSegments.size() < 3");
        return {};
    }
    std::vector<Eigen::Vector2d> undistorted;
    undistorted.reserve(mDistortedLineSegments.size());
    for (const Eigen::Vector2d& point : mDistortedLineSegments)
    {
        undistorted.push_back(model->UndistortPixel(point));
    }
    return undistorted;
}

bool ZuLineSegment::ComputeUndistortedSegments(const ZuDistortPixelCamModel* model)
{
    // False exactly when the stored list came back empty.
    mUndistortedLineSegments = GetUndistortedSegments(model);
    return !mUndistortedLineSegments.empty();
}

// The square roots are taken in single precision: the fitted coefficients
// are compared against recorded ones, so the rounding is part of the result.
double ZuLineSegment::ComputeError(const std::vector<Eigen::Vector2d>& points)
{
    if (points.empty())
    {
        LogError("ComputeError",
                 " mUndistortedLineSegments Is Empty. call ComputeUndistortedSegments to resolve this");
        return -1.0;
    }
    const double n = static_cast<double>(points.size());
    double sumX = 0.0;
    double sumY = 0.0;
    double sumXX = 0.0;
    double sumYY = 0.0;
    double sumXY = 0.0;
    for (const Eigen::Vector2d& p : points)
    {
        sumX += p.x();
        sumY += p.y();
        sumXX += p.x() * p.x();
        sumYY += p.y() * p.y();
        sumXY += p.x() * p.y();
    }
    // sxx, syy and sxy are the centred second moments of the points about their mean.
    const double sxy = sumXY - sumX * sumY / n;
    const double sxx = sumXX - sumX * sumX / n;
    const double syy = sumYY - sumY * sumY / n;
    // With D = sqrt(4·sxy² + (sxx − syy)²), t² = 0.5 − f and u² = 0.5 + f, v below works out to
    // (sxx + syy − D) / 2, the smaller eigenvalue of the scatter matrix. That is the sum of
    // squared perpendicular distances to the best-fit line.
    const double f = 0.5 * (sxx - syy) / std::sqrt(4.0 * sxy * sxy + (sxx - syy) * (sxx - syy));
    const double t = static_cast<double>(std::sqrt(static_cast<float>(0.5 - f)));
    const double u = static_cast<double>(std::sqrt(static_cast<float>(f + 0.5)));
    // Example: (0,0), (2,0), (1,1) give sxx = 2, syy = 2/3 and sxy = 0, so f = 0.5, t = 0, u = 1
    // and v = 2/3, which equals 1/9 + 1/9 + 4/9 about the line y = 1/3.
    float v = static_cast<float>(t * t * sxx - 2.0 * std::abs(sxy) * t * u + u * u * syy);
    // Rounding can push a straight line's value just below zero; a NaN (all
    // points at one place) stays NaN.
    if (v < 0.0f)
    {
        v = 0.0f;
    }
    // The root of the summed squares, not of their mean, so at equal bending the value grows with
    // the number of points.
    return static_cast<double>(std::sqrt(v));
}

double ZuLineSegment::ComputeError() const
{
    return ComputeError(mUndistortedLineSegments);
}

Eigen::MatrixXd ZuLineSegment::ComputeErrorJacobian(ZuDistortPixelCamModel* model,
                                                    const std::vector<bool>& mask) const
{
    if (model == nullptr)
    {
        return Eigen::MatrixXd::Zero(1, 0);
    }
    const Eigen::VectorXd saved = model->GetUndistortCoefficients();
    Eigen::MatrixXd jacobian = Eigen::MatrixXd::Zero(1, saved.size());
    for (Eigen::Index i = 0; i < saved.size(); ++i)
    {
        // Entries past the end of the mask count as fitted; masked entries keep 0 in the row.
        const bool fitted = static_cast<std::size_t>(i) >= mask.size() || mask[static_cast<std::size_t>(i)];
        if (!fitted)
        {
            continue;
        }
        // Each evaluation sets a perturbed list in the model and undistorts the segment again; the
        // saved list is put back once every coefficient is done.
        jacobian(0, i) = ZuCentralDifference::Derivative(
            [&](double step)
            {
                Eigen::VectorXd perturbed = saved;
                perturbed[i] = saved[i] + step;
                model->SetUndistortCoefficients(perturbed);
                return ComputeError(GetUndistortedSegments(model));
            },
            ZuCentralDifference::kParameterStep);
        model->SetUndistortCoefficients(saved);
    }
    return jacobian;
}

// ---------------------------------------------------------------------------
// Line-segment fit

ZuDistortionPixelCamModelCalibrator::ZuDistortionPixelCamModelCalibrator(ZuDistortPixelCamModel& model)
    : ZuLevenbergMarquardt<-1, double>(model.GetCoefficientCount()), model_(model)
{
}

ZuDistortionPixelCamModelCalibrator::~ZuDistortionPixelCamModelCalibrator() = default;

void ZuDistortionPixelCamModelCalibrator::AddLineSegment(const std::vector<Eigen::Vector2d>& points)
{
    // Polylines with fewer than 4 points are ignored.
    if (points.size() < kMinimumLinePoints)
    {
        return;
    }
    mElements.emplace_back(points);
}

void ZuDistortionPixelCamModelCalibrator::ClearLineSegments()
{
    mElements.clear();
}

void ZuDistortionPixelCamModelCalibrator::SetParameterMask(const std::vector<bool>& mask)
{
    mask_ = mask;
}

void ZuDistortionPixelCamModelCalibrator::StoreCoefficients(Vector& coefficients)
{
    // The clamp works on the solver's own vector, so x_ and xNew_ also stay within
    // ±kCoefficientLimit, not only the model's copy.
    model_.ClampCoefficients(coefficients);
    model_.SetUndistortCoefficients(coefficients);
}

void ZuDistortionPixelCamModelCalibrator::Linearize()
{
    rows_.clear();
    StoreCoefficients(x_);
    for (ZuLineSegment& element : mElements)
    {
        // The undistorted polyline is kept on the element so that the argument-free ComputeError
        // reads the same points.
        element.mUndistortedLineSegments = element.GetUndistortedSegments(&model_);
        const double straightness = ZuLineSegment::ComputeError(element.mUndistortedLineSegments);
        const Eigen::MatrixXd jacobian = element.ComputeErrorJacobian(&model_, mask_);
        // The target straightness is 0, so the residual is 0 minus the error, paired with its
        // gradient row.
        rows_.push_back({-straightness, jacobian.row(0).transpose()});
    }
}

double ZuDistortionPixelCamModelCalibrator::ComputeError()
{
    StoreCoefficients(xNew_);
    double sum = 0.0;
    for (ZuLineSegment& element : mElements)
    {
        element.mUndistortedLineSegments = element.GetUndistortedSegments(&model_);
        const double straightness = ZuLineSegment::ComputeError(element.mUndistortedLineSegments);
        sum += straightness * straightness;
    }
    // Root mean square over the lines. Example: errors 0.3 and 0.4 give sqrt((0.09 + 0.16) / 2) ≈
    // 0.354.
    return std::sqrt(sum / static_cast<double>(mElements.size()));
}

bool ZuDistortionPixelCamModelCalibrator::ComputeUndistortParameters()
{
    constexpr const char* kTag = "ComputeUndistortParameters";
    Reset();
    maxIterations_ = kLineFitMaxIterations;
    x_ = model_.GetDefaultCoefficients();
    // The starting point is clamped so that it lies inside the limits every trial is held to.
    model_.ClampCoefficients(x_);
    // Returning here leaves the model's undistort list untouched, since nothing has been stored
    // yet.
    if (mElements.empty())
    {
        ZuLogger::ZuLog_Debug(kTag, ZuLogger::WithSourceLocation("mElements Is Empty. Nothing to minimize",
                                                                 kDistortPixelCamModelToolsSourcePath, 311));
        return false;
    }
    Minimize();
    // The best accepted coefficients, never a rejected trial left by the last
    // evaluation before the trial limit.
    StoreCoefficients(x_);
    std::ostringstream text;
    text << " Converged ComputeError: " << (converged_ ? 1 : 0) << " with an error or of " << error_
         << " pixels";
    ZuLogger::ZuLog_Debug(
        kTag, ZuLogger::WithSourceLocation(text.str(), kDistortPixelCamModelToolsSourcePath, 325));
    // The result is the solver's convergence flag; the error reaches only the debug log.
    return converged_;
}
