/*
 * Provides the shared machinery of the pixel-table lens models, whose subclasses supply only the
 * distort and undistort polynomials. Points move between pixels, relative image fractions and
 * sensor-normalised coordinates, where the polynomials act; pinhole focal and centre values turn
 * normalised rays into pixels. Calibration samples keyed by a clamped lens key pair live in a map,
 * and focal (as field of view), centre and each coefficient are interpolated over them on demand.
 * After focal, centre or coefficients change, UpdatePixelIntrinsics and the Prepare methods must
 * run before any projection.
 */
#include "ZuDistortPixelCamModel.h"

#include "ZuCameraModel/ZuLogger.h"
#include "ZuCentralDifference.h"
#include "ZuDistortPixelCamModelTools.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

namespace
{

constexpr const char* kDistortPixelCamModelSourcePath =
    "modules/ZuVisualOdometry/modules/ZuCameraModel/src/ZuDistortPixelCamModel.cpp";

} // namespace

ZuDistortPixelCamModel::ZuDistortPixelCamModel(int identifierA, int identifierB, const Vector2i& resolution)
    : ZuCameraModel(identifierA, identifierB, resolution)
{
}

// Subclass constructors call this so that both laws start from the defaults that
// RestoreDefaultParameters later copies back.
void ZuDistortPixelCamModel::SetDefaultCoefficients(const Eigen::VectorXd& defaults)
{
    defaultCoefficients_ = defaults;
    undistortCoefficients_ = defaults;
    distortCoefficients_ = defaults;
}

bool ZuDistortPixelCamModel::IsEmpty() const
{
    return samples_.empty();
}

void ZuDistortPixelCamModel::SetReferenceSensorSize(const Vector2d& metres)
{
    referenceSensorSize_ = metres;
    UpdateNormalisationRadius();
}

bool ZuDistortPixelCamModel::UpdateNormalisationRadius()
{
    // Any zero dimension leaves the previous radius in place and returns false. Example: a 0.036
    // by 0.024 m reference gives a diagonal of about 0.0433 m and a radius of about 0.0216 m.
    if (referenceSensorSize_.x() == 0.0 || referenceSensorSize_.y() == 0.0 || resolution_.x() == 0.0 ||
        resolution_.y() == 0.0)
    {
        return false;
    }
    normalisationRadius_ = 0.5 * std::sqrt(referenceSensorSize_.x() * referenceSensorSize_.x() +
                                           referenceSensorSize_.y() * referenceSensorSize_.y());
    return true;
}

// Millimetres go by the effective (squeezed) size; the polynomials' space by
// the stored one.
ZuCameraModel::Vector2d ZuDistortPixelCamModel::GetFocalLengthMm() const
{
    return RelativeToMm(focal_);
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::RelativeToMm(const Vector2d& relative) const
{
    return relative.cwiseProduct(1000.0 * GetEffectiveSensorSize());
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::MmToRelative(const Vector2d& mm) const
{
    return mm.cwiseQuotient(1000.0 * GetEffectiveSensorSize());
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::GetFieldOfView() const
{
    return Vector2d(FocalToFieldOfView(focal_.x()), FocalToFieldOfView(focal_.y()));
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::PixelToRelative(const Vector2d& pixel) const
{
    // Adds half a pixel so relative coordinates refer to pixel centres: on a 1920-wide image,
    // pixel 959.5 maps to 960 / 1920 = 0.5. RelativeToPixel undoes it exactly.
    return (pixel + Vector2d(0.5, 0.5)).cwiseQuotient(resolution_);
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::RelativeToPixel(const Vector2d& relative) const
{
    return relative.cwiseProduct(resolution_) - Vector2d(0.5, 0.5);
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::RelativeToSensorNormalized(const Vector2d& relative) const
{
    // Offsets from the relative centre are scaled by the stored sensor size and divided by the
    // normalisation radius. When the stored and reference sizes agree and the centre is 0.5, an
    // image corner lands at radius 1.
    return Vector2d((relative.x() - centre_.x()) * sensorSize_.x(),
                    (relative.y() - centre_.y()) * sensorSize_.y()) /
           normalisationRadius_;
}

ZuCameraModel::Vector2d
ZuDistortPixelCamModel::SensorNormalizedToRelative(const Vector2d& sensorNormalized) const
{
    return Vector2d(sensorNormalized.x() * normalisationRadius_ / sensorSize_.x() + centre_.x(),
                    sensorNormalized.y() * normalisationRadius_ / sensorSize_.y() + centre_.y());
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::PixelToSensorNormalized(const Vector2d& pixel) const
{
    return RelativeToSensorNormalized(PixelToRelative(pixel));
}

ZuCameraModel::Vector2d
ZuDistortPixelCamModel::SensorNormalizedToPixel(const Vector2d& sensorNormalized) const
{
    return RelativeToPixel(SensorNormalizedToRelative(sensorNormalized));
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::DistortPixel(const Vector2d& pixel) const
{
    // Distort and undistort share this pipeline; only the polynomial chosen differs.
    return SensorNormalizedToPixel(ApplyDistortPolynomial(PixelToSensorNormalized(pixel)));
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::UndistortPixel(const Vector2d& pixel) const
{
    return SensorNormalizedToPixel(ApplyUndistortPolynomial(PixelToSensorNormalized(pixel)));
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::DistortRelative(const Vector2d& relative) const
{
    return SensorNormalizedToRelative(ApplyDistortPolynomial(RelativeToSensorNormalized(relative)));
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::UndistortRelative(const Vector2d& relative) const
{
    return SensorNormalizedToRelative(ApplyUndistortPolynomial(RelativeToSensorNormalized(relative)));
}

bool ZuDistortPixelCamModel::IsOutsideImage(const Vector2d& pixel) const
{
    // The bounds are half-open, so a pixel equal to the resolution is outside. A NaN coordinate
    // fails every comparison and so also counts as outside.
    return !(pixel.x() >= 0.0 && pixel.x() < resolution_.x() && pixel.y() >= 0.0 &&
             pixel.y() < resolution_.y());
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::NormalizedToDistortedPixel(const Vector2d& normalized,
                                                                           bool& outside) const
{
    // Pinhole projection into undistorted pixels, after which the distort law moves the point to
    // where the lens images it.
    const Vector2d pinholePixel = focalPx_.cwiseProduct(normalized) + centrePx_;
    const Vector2d pixel = DistortPixel(pinholePixel);
    outside = IsOutsideImage(pixel);
    return pixel;
}

ZuCameraModel::Vector2d
ZuDistortPixelCamModel::NormalizedToDistortedPixelWithJacobian(const Vector2d& normalized, bool& outside,
                                                               Matrix2d& jacobian) const
{
    // The Jacobian is taken numerically over the whole projection. The outside flags of perturbed
    // points are discarded, and only the final unperturbed call sets outside.
    jacobian = ZuCentralDifference::PointJacobian(
        [this](const Vector2d& moved)
        {
            bool ignored = false;
            return NormalizedToDistortedPixel(moved, ignored);
        },
        normalized);
    return NormalizedToDistortedPixel(normalized, outside);
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::DistortedPixelToNormalized(const Vector2d& pixel) const
{
    // Inverse of NormalizedToDistortedPixel: undistort first, then undo the pinhole using the
    // cached reciprocal pixel focal.
    const Vector2d undistortedPixel = UndistortPixel(pixel);
    return (undistortedPixel - centrePx_).cwiseProduct(inverseFocalPx_);
}

ZuCameraModel::Vector2d
ZuDistortPixelCamModel::DistortedPixelToNormalizedWithJacobian(const Vector2d& pixel,
                                                               Matrix2d& jacobian) const
{
    const Vector2d normalized = DistortedPixelToNormalized(pixel);
    bool ignored = false;
    // The Jacobian returned is that of the forward projection at the recovered ray, not of this
    // inverse mapping.
    NormalizedToDistortedPixelWithJacobian(normalized, ignored, jacobian);
    return normalized;
}

ZuCameraModel::Vector2d
ZuDistortPixelCamModel::RelativeToUndistortedNormalized(const Vector2d& relative) const
{
    return DistortedPixelToNormalized(RelativeToPixel(relative));
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::UndistortedNormalizedToRelative(const Vector2d& normalized,
                                                                                bool& outside) const
{
    return PixelToRelative(NormalizedToDistortedPixel(normalized, outside));
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::RelativeToNormalized(const Vector2d& relative) const
{
    return (relative - centre_).cwiseQuotient(focal_);
}

ZuCameraModel::Vector2d ZuDistortPixelCamModel::NormalizedToRelative(const Vector2d& normalized,
                                                                     bool& outside) const
{
    // No distortion is applied here; the outside test uses the plain pinhole pixel.
    outside = IsOutsideImage(focalPx_.cwiseProduct(normalized) + centrePx_);
    return normalized.cwiseProduct(focal_) + centre_;
}

void ZuDistortPixelCamModel::ResetInterpolations()
{
    // Clearing the flag makes the next BuildInterpolations retrain from the sample maps. Both
    // arrays are sized to one interpolation per parameter, with the intrinsics first.
    interpolationBuilt_ = false;
    interpolations_.resize(ParameterCount());
    reciprocalInterpolations_.resize(ParameterCount());
    for (Zu2DFunctionInterpolation& interpolation : interpolations_)
    {
        interpolation.ClearSamples();
    }
    for (Zu2DFunctionInterpolation& interpolation : reciprocalInterpolations_)
    {
        interpolation.ClearSamples();
    }
}

// Focal lengths are interpolated as fields of view.
void ZuDistortPixelCamModel::TrainInterpolations(Interpolations& interpolations, const SampleMap& samples)
{
    const int count = GetCoefficientCount();
    for (const auto& [key, sample] : samples)
    {
        // Slots 0-3 hold focal x, focal y, centre x and centre y, and coefficient k goes to slot
        // kIntrinsicCount + k, so the slots follow the parameter-vector layout.
        const Vector2d at(sample.keyX, sample.keyY);
        interpolations[0].AddSample(at, FocalToFieldOfView(sample.focal.x()));
        interpolations[1].AddSample(at, FocalToFieldOfView(sample.focal.y()));
        interpolations[2].AddSample(at, sample.centre.x());
        interpolations[3].AddSample(at, sample.centre.y());
        for (int k = 0; k < count; ++k)
        {
            interpolations[kIntrinsicCount + static_cast<std::size_t>(k)].AddSample(at,
                                                                                    sample.coefficients[k]);
        }
    }
    Zu2DFunctionInterpolation::TrainAll(interpolations, keyTriangulation_);
}

void ZuDistortPixelCamModel::BuildInterpolations()
{
    // Trained interpolations stay valid until ResetInterpolations clears the flag. Reciprocal ones
    // are built only when the law has no closed-form inverse, since only then are reciprocal
    // samples recorded.
    if (interpolationBuilt_)
    {
        return;
    }
    ResetInterpolations();
    TrainInterpolations(interpolations_, samples_);
    if (!IsClosedForm())
    {
        TrainInterpolations(reciprocalInterpolations_, reciprocalSamples_);
    }
    interpolationBuilt_ = true;
}

void ZuDistortPixelCamModel::RestoreDefaultParameters()
{
    // Focal 1 and centre 0.5 are relative values: a focal length equal to the image width and the
    // optical centre in the middle. Unlike RestoreDefaultsAfterLastSample, this also resets the
    // interpolations and lastSampleExtra_.
    ResetInterpolations();
    focal_ = Vector2d(1.0, 1.0);
    centre_ = Vector2d(0.5, 0.5);
    undistortCoefficients_ = defaultCoefficients_;
    distortCoefficients_ = defaultCoefficients_;
    Refresh();
    lastSampleExtra_ = DBL_MAX;
}

void ZuDistortPixelCamModel::ClearSamples()
{
    samples_.clear();
    reciprocalSamples_.clear();
    RestoreDefaultParameters();
}

void ZuDistortPixelCamModel::RestoreDefaultsAfterLastSample()
{
    focal_ = Vector2d(1.0, 1.0);
    centre_ = Vector2d(0.5, 0.5);
    undistortCoefficients_ = defaultCoefficients_;
    distortCoefficients_ = defaultCoefficients_;
    Refresh();
}

bool ZuDistortPixelCamModel::RemoveSample(double keyX, double keyY)
{
    // The lookup is exact on the stored pair; AddSample stores clamped keys, so the caller must
    // pass those clamped values.
    const auto found = samples_.find({keyX, keyY});
    if (found == samples_.end())
    {
        return false;
    }
    ResetInterpolations();
    if (!IsClosedForm())
    {
        reciprocalSamples_.erase({keyX, keyY});
    }
    samples_.erase(found);
    // Removing the last sample returns focal, centre and coefficients to their defaults before the
    // lens key is set again.
    if (samples_.empty())
    {
        RestoreDefaultsAfterLastSample();
    }
    SetLensKey(lensKey_[0], lensKey_[1], lensKey_[2], false, kSameLensKeyTolerance);
    return true;
}

int ZuDistortPixelCamModel::FindSample(double keyX, double keyY) const
{
    int position = 0;
    // Positions count in map key order, the same order GetSample indexes by, so a found position
    // can be passed to GetSample.
    for (const auto& [key, sample] : samples_)
    {
        if (sample.keyX == keyX && sample.keyY == keyY)
        {
            return position;
        }
        ++position;
    }
    return -1;
}

std::size_t ZuDistortPixelCamModel::GetSampleCount() const
{
    return samples_.size();
}

bool ZuDistortPixelCamModel::GetSample(std::size_t index, double& keyX, double& keyY, double& extra,
                                       std::vector<double>& parameters) const
{
    if (index >= samples_.size())
    {
        return false;
    }
    // std::next walks the map, so each call takes time linear in index.
    const Sample& sample = std::next(samples_.begin(), static_cast<std::ptrdiff_t>(index))->second;
    keyX = sample.keyX;
    keyY = sample.keyY;
    extra = sample.extra;
    parameters = {sample.focal.x(), sample.focal.y(), sample.centre.x(), sample.centre.y()};
    parameters.insert(parameters.end(), sample.coefficients.data(),
                      sample.coefficients.data() + sample.coefficients.size());
    return true;
}

// A count of 0 or less copies nothing (a negative one must not turn into a
// huge unsigned count).
int ZuDistortPixelCamModel::CopyParameters(double* out, int n) const
{
    const std::vector<double> parameters = GetDistortParameters();
    // Example: n = 3 copies focal x, focal y and centre x and returns 3, while an n above C + 4
    // copies every entry. out must hold at least the returned count.
    const int count = n <= 0 ? 0 : std::min(n, static_cast<int>(parameters.size()));
    std::copy_n(parameters.begin(), count, out);
    return count;
}

std::size_t ZuDistortPixelCamModel::ParameterCount() const
{
    return static_cast<std::size_t>(GetParameterCount());
}

int ZuDistortPixelCamModel::GetParameterCount() const
{
    return kIntrinsicCount + GetCoefficientCount();
}

bool ZuDistortPixelCamModel::IsParameterIndex(int i) const
{
    // An index is valid only if a table is present and the index lies inside both the parameter
    // count and the table.
    return i >= 0 && i < GetParameterCount() && parameterTable_ != nullptr &&
           static_cast<std::size_t>(i) < parameterTable_->size();
}

std::string ZuDistortPixelCamModel::GetParameterName(int i) const
{
    return IsParameterIndex(i) ? (*parameterTable_)[static_cast<std::size_t>(i)].first : "Out of bounds";
}

std::string ZuDistortPixelCamModel::GetParameterDescription(int i) const
{
    return IsParameterIndex(i) ? (*parameterTable_)[static_cast<std::size_t>(i)].second : "Out of bounds";
}

std::vector<ZuCameraModel::Vector3d> ZuDistortPixelCamModel::GetParameterSamples(std::size_t i)
{
    if (i >= ParameterCount() || samples_.empty())
    {
        return {};
    }
    // Non-const because the interpolations are trained here on demand.
    BuildInterpolations();
    return interpolations_[i].GetSamples();
}

std::vector<ZuCameraModel::Vector3d> ZuDistortPixelCamModel::GetParameterTriangles(std::size_t i)
{
    if (i >= ParameterCount() || samples_.empty())
    {
        return {};
    }
    BuildInterpolations();
    return interpolations_[i].GetTriangles();
}

// A vector shorter than C + 4 is refused: nothing changes and the result is false.
bool ZuDistortPixelCamModel::AddSample(const std::vector<double>& parameters, const double& keyX,
                                       const double& keyY, const double& extra)
{
    const int count = GetCoefficientCount();
    if (parameters.size() < ParameterCount())
    {
        return false;
    }
    ResetInterpolations();
    Sample record;
    record.focal = Vector2d(parameters[0], parameters[1]);
    record.centre = Vector2d(parameters[2], parameters[3]);
    // Coefficients are read from the tail of the vector, so a longer vector skips entries between
    // the intrinsics and the coefficients. Example: with C = 8 and 14 entries, entries 4 and 5 are
    // ignored and entries 6-13 become coefficients. They are stored unclamped.
    record.coefficients =
        Eigen::Map<const Eigen::VectorXd>(parameters.data() + parameters.size() - count, count);
    record.keyX = ClampLensKeyValue(keyX);
    record.keyY = ClampLensKeyValue(keyY);
    record.extra = extra;
    const std::pair<double, double> key{record.keyX, record.keyY};
    // A sample at the same clamped key is replaced; the result is true only when the key was new.
    const bool isNewKey = samples_.erase(key) == 0;
    lastSampleExtra_ = extra;
    samples_.emplace(key, record);
    // The added sample also becomes the current distort state.
    focal_ = record.focal;
    centre_ = record.centre;
    distortCoefficients_ = record.coefficients;
    if (!IsClosedForm())
    {
        // Intrinsics and the distort block are refreshed before the reciprocal fit runs. When the
        // fit is deferred, the reciprocal record takes whatever undistort coefficients are
        // current.
        UpdatePixelIntrinsics();
        PrepareDistortCoefficients();
        if (!undistortionDeferred_)
        {
            FitReciprocal();
        }
        Sample reciprocalRecord = record;
        reciprocalRecord.coefficients = undistortCoefficients_;
        reciprocalSamples_.insert_or_assign(key, reciprocalRecord);
    }
    SetLensKey(lensKey_[0], lensKey_[1], lensKey_[2], false, kSameLensKeyTolerance);
    return isNewKey;
}

std::vector<double> ZuDistortPixelCamModel::GetDistortParameters() const
{
    std::vector<double> parameters{focal_.x(), focal_.y(), centre_.x(), centre_.y()};
    parameters.insert(parameters.end(), distortCoefficients_.data(),
                      distortCoefficients_.data() + distortCoefficients_.size());
    return parameters;
}

// Never empty: no pixel-table model inverts its law in closed form.
std::vector<double> ZuDistortPixelCamModel::GetUndistortParameters() const
{
    std::vector<double> parameters{focal_.x(), focal_.y(), centre_.x(), centre_.y()};
    parameters.insert(parameters.end(), undistortCoefficients_.data(),
                      undistortCoefficients_.data() + undistortCoefficients_.size());
    return parameters;
}

std::optional<ZuCameraModel::Vector2d> ZuDistortPixelCamModel::PixelWithPerturbedParameter(
    const Vector2d& normalized, const std::vector<double>& saved, std::size_t k, double step, bool keepAspect)
{
    // This changes the live model; callers restore the saved vector. With keepAspect, moving focal
    // x also sets focal y at the effective sensor aspect: a 0.036 by 0.024 sensor and focal x 1.2
    // give focal y 1.8.
    std::vector<double> perturbed = saved;
    perturbed[k] += step;
    if (keepAspect && k == 0)
    {
        const Vector2d sensor = GetEffectiveSensorSize();
        perturbed[1] = (sensor.x() / sensor.y()) * perturbed[0];
    }
    SetDistortParameters(perturbed);
    bool outside = false;
    const Vector2d pixel = NormalizedToDistortedPixel(normalized, outside);
    return outside ? std::nullopt : std::optional<Vector2d>(pixel);
}

Eigen::MatrixXd ZuDistortPixelCamModel::ComputeParameterJacobian(const Vector2d& normalized,
                                                                 const std::vector<bool>& mask,
                                                                 bool keepAspect)
{
    const std::vector<double> saved = GetDistortParameters();
    Eigen::MatrixXd jacobian = Eigen::MatrixXd::Zero(2, static_cast<Eigen::Index>(saved.size()));
    for (std::size_t k = 0; k < saved.size(); ++k)
    {
        // A mask shorter than the parameters leaves the remaining entries free. Focal y is skipped
        // under keepAspect because it follows focal x. Skipped columns, and those for which
        // DerivativeWhereDefined returns no value, stay zero.
        const bool masked = k < mask.size() && !mask[k];
        if (masked || (keepAspect && k == 1))
        {
            continue;
        }
        const std::optional<Vector2d> column = ZuCentralDifference::DerivativeWhereDefined(
            [&](double step) { return PixelWithPerturbedParameter(normalized, saved, k, step, keepAspect); },
            ZuCentralDifference::kParameterStep);
        if (column)
        {
            jacobian.col(static_cast<Eigen::Index>(k)) = *column;
        }
        // Restoring after each parameter keeps every column measured from the same base state.
        SetDistortParameters(saved);
    }
    return jacobian;
}

void ZuDistortPixelCamModel::ApplyParameterVector(const std::vector<double>& parameters)
{
    // There is no size check here; both callers check first. Coefficients come from the tail, as
    // in AddSample.
    const int count = GetCoefficientCount();
    focal_ = Vector2d(parameters[0], parameters[1]);
    centre_ = Vector2d(parameters[2], parameters[3]);
    distortCoefficients_ =
        Eigen::Map<const Eigen::VectorXd>(parameters.data() + parameters.size() - count, count);
}

// A vector shorter than C + 4 changes nothing. The window and the coarse maps
// are left to the next refresh.
void ZuDistortPixelCamModel::SetDistortParameters(const std::vector<double>& parameters)
{
    if (parameters.size() < ParameterCount())
    {
        return;
    }
    ApplyParameterVector(parameters);
    UpdatePixelIntrinsics();
    PrepareDistortCoefficients();
}

void ZuDistortPixelCamModel::SetDistortParametersAndReciprocal(const std::vector<double>& parameters)
{
    if (parameters.size() < ParameterCount())
    {
        return;
    }
    // Unlike SetDistortParameters, this invalidates the interpolations, refits the undistort law
    // and refreshes the model.
    ResetInterpolations();
    ApplyParameterVector(parameters);
    if (!IsClosedForm())
    {
        UpdatePixelIntrinsics();
        PrepareDistortCoefficients();
        ComputeReciprocal();
    }
    Refresh();
}

// Interpolated coefficients are used as they come, without clamping.
bool ZuDistortPixelCamModel::EvaluateAtLensKey(const double& keyX, const double& keyY)
{
    // A fixed axis is evaluated at key 0, whatever value is passed.
    const Vector2d key(axisFixed_[ZuLensAxisZoom] == 0 ? keyX : 0.0,
                       axisFixed_[ZuLensAxisFocus] == 0 ? keyY : 0.0);
    // With no samples nothing changes and the result is false.
    if (samples_.empty())
    {
        return false;
    }
    BuildInterpolations();
    // Interpolated fields of view are turned back into focal lengths, and pixel intrinsics are
    // refreshed before anything projects.
    focal_ = Vector2d(FieldOfViewToFocal(interpolations_[0].Interpolate(key)),
                      FieldOfViewToFocal(interpolations_[1].Interpolate(key)));
    centre_ = Vector2d(interpolations_[2].Interpolate(key), interpolations_[3].Interpolate(key));
    UpdatePixelIntrinsics();
    const int count = GetCoefficientCount();
    for (int k = 0; k < count; ++k)
    {
        distortCoefficients_[k] =
            interpolations_[kIntrinsicCount + static_cast<std::size_t>(k)].Interpolate(key);
    }
    PrepareDistortCoefficients();
    if (!IsClosedForm())
    {
        // Undistort coefficients come from the interpolated reciprocal samples, not from a new
        // fit.
        for (int k = 0; k < count; ++k)
        {
            undistortCoefficients_[k] =
                reciprocalInterpolations_[kIntrinsicCount + static_cast<std::size_t>(k)].Interpolate(key);
        }
        PrepareUndistortCoefficients();
    }
    UpdateDistortionMapWindow();
    return true;
}

void ZuDistortPixelCamModel::UpdatePixelIntrinsics()
{
    // Example: resolution 1920 and focal 1.0 give 1920 px. The cached reciprocal lets
    // DistortedPixelToNormalized multiply instead of divide; a zero focal gives an infinite
    // reciprocal.
    focalPx_ = resolution_.cwiseProduct(focal_);
    centrePx_ = resolution_.cwiseProduct(centre_);
    inverseFocalPx_ = Vector2d(1.0 / focalPx_.x(), 1.0 / focalPx_.y());
}

void ZuDistortPixelCamModel::ComputeReciprocal()
{
    // A closed-form model has no reciprocal to fit, so the call only logs and returns.
    if (IsClosedForm())
    {
        ZuLogger::ZuLog_Error(
            "ComputeReciprocal",
            ZuLogger::WithSourceLocation("Trying to Compute reciprocal of a closed form model....",
                                         kDistortPixelCamModelSourcePath, 219));
        return;
    }
    ZuDistorPixelCamModelReciprocalCalibrator calibrator(*this);
    calibrator.ComputeReciprocal(false);
}

// The fit stores clamped coefficients, so they are put back as they are.
void ZuDistortPixelCamModel::RestoreUndistortParameters(const std::vector<double>& parameters)
{
    const int count = GetCoefficientCount();
    if (parameters.size() < static_cast<std::size_t>(kIntrinsicCount + count))
    {
        return;
    }
    // Unlike ApplyParameterVector, this reads the coefficients right after the intrinsic slots,
    // not from the tail.
    undistortCoefficients_ = Eigen::Map<const Eigen::VectorXd>(parameters.data() + kIntrinsicCount, count);
    PrepareUndistortCoefficients();
}

void ZuDistortPixelCamModel::ClampCoefficients(Eigen::VectorXd& coefficients) const
{
    ClampCoefficientsFrom(coefficients, 0);
}

void ZuDistortPixelCamModel::ClampCoefficientsFrom(Eigen::VectorXd& coefficients, Eigen::Index first) const
{
    // Clamping stops at the shorter of the vector and the coefficient count. Entries before first
    // are left as they are, which is how a model exempts leading coefficients.
    const Eigen::Index count = std::min<Eigen::Index>(coefficients.size(), GetCoefficientCount());
    for (Eigen::Index k = first; k < count; ++k)
    {
        coefficients[k] = std::clamp(coefficients[k], -kCoefficientLimit, kCoefficientLimit);
    }
}

void ZuDistortPixelCamModel::SetDistortCoefficients(const Eigen::VectorXd& coefficients)
{
    if (coefficients.size() < GetCoefficientCount())
    {
        return;
    }
    // Longer vectors are cut to the first C entries, then clamped before the block is rebuilt.
    distortCoefficients_ = coefficients.head(GetCoefficientCount());
    ClampCoefficients(distortCoefficients_);
    PrepareDistortCoefficients();
}

void ZuDistortPixelCamModel::SetUndistortCoefficients(const Eigen::VectorXd& coefficients)
{
    if (coefficients.size() < GetCoefficientCount())
    {
        return;
    }
    undistortCoefficients_ = coefficients.head(GetCoefficientCount());
    ClampCoefficients(undistortCoefficients_);
    PrepareUndistortCoefficients();
}

Eigen::VectorXd ZuDistortPixelCamModel::WithCoefficientMoved(const Eigen::VectorXd& coefficients,
                                                             Eigen::Index k, double step)
{
    Eigen::VectorXd moved = coefficients;
    moved[k] = coefficients[k] + step;
    return moved;
}

// Perturbations go through the clamping setter; the saved list is put back
// as it was, so a sampled (unclamped) coefficient is not altered by asking.
Eigen::MatrixXd ZuDistortPixelCamModel::ComputeDistortCoefficientJacobian(const Vector2d& sensorNormalized)
{
    const Eigen::VectorXd saved = distortCoefficients_;
    Eigen::MatrixXd jacobian(2, saved.size());
    for (Eigen::Index k = 0; k < saved.size(); ++k)
    {
        jacobian.col(k) = ZuCentralDifference::Derivative(
            [&](double step)
            {
                SetDistortCoefficients(WithCoefficientMoved(saved, k, step));
                return ApplyDistortPolynomial(sensorNormalized);
            },
            ZuCentralDifference::kParameterStep);
        distortCoefficients_ = saved;
        PrepareDistortCoefficients();
    }
    return jacobian;
}

Eigen::MatrixXd ZuDistortPixelCamModel::ComputeUndistortCoefficientJacobian(const Vector2d& sensorNormalized)
{
    // Same scheme as ComputeDistortCoefficientJacobian, applied to the undistort list and block.
    const Eigen::VectorXd saved = undistortCoefficients_;
    Eigen::MatrixXd jacobian(2, saved.size());
    for (Eigen::Index k = 0; k < saved.size(); ++k)
    {
        jacobian.col(k) = ZuCentralDifference::Derivative(
            [&](double step)
            {
                SetUndistortCoefficients(WithCoefficientMoved(saved, k, step));
                return ApplyUndistortPolynomial(sensorNormalized);
            },
            ZuCentralDifference::kParameterStep);
        undistortCoefficients_ = saved;
        PrepareUndistortCoefficients();
    }
    return jacobian;
}

// The loops of ComputeUndistortCoefficientJacobian turned inside out: coefficient by coefficient, each
// side over every point. The values and the order of every operation on a value are the same.
void ZuDistortPixelCamModel::ComputeUndistortCoefficientJacobianRows(const std::vector<Vector2d>& points,
                                                                     JacobianRows& rows)
{
    const double step = ZuCentralDifference::kParameterStep;
    // The buffers are members, so repeated calls reuse their storage. rows gets two rows per
    // point, x in row 2i and y in row 2i+1, and one column per coefficient: 3 points and 8
    // coefficients give a 6 by 8 matrix.
    savedCoefficients_ = undistortCoefficients_;
    movedCoefficients_ = savedCoefficients_;
    upperValues_.resize(points.size());
    rows.resize(2 * static_cast<Eigen::Index>(points.size()), savedCoefficients_.size());
    for (Eigen::Index k = 0; k < savedCoefficients_.size(); ++k)
    {
        // All +step values are kept before the -step pass, so each coefficient costs two block
        // rebuilds rather than two per point.
        movedCoefficients_[k] = savedCoefficients_[k] + step;
        SetUndistortCoefficients(movedCoefficients_);
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            upperValues_[i] = ApplyUndistortPolynomial(points[i]);
        }
        movedCoefficients_[k] = savedCoefficients_[k] + -step;
        SetUndistortCoefficients(movedCoefficients_);
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const Vector2d lower = ApplyUndistortPolynomial(points[i]);
            const Vector2d column((upperValues_[i] - lower) / (2.0 * step));
            const auto row = 2 * static_cast<Eigen::Index>(i);
            rows(row, k) = column.x();
            rows(row + 1, k) = column.y();
        }
        // Putting entry k back before the next k keeps only one coefficient moved at a time.
        movedCoefficients_[k] = savedCoefficients_[k];
    }
    // Assigned directly rather than through the clamping setter, as in the single-point version.
    undistortCoefficients_ = savedCoefficients_;
    PrepareUndistortCoefficients();
}

ZuDistortPixelCamModel::Sample ZuDistortPixelCamModel::GetCurrentSampleRecord() const
{
    // Builds a record from the live distort state at the current lens key.
    Sample record;
    record.focal = focal_;
    record.centre = centre_;
    record.coefficients = distortCoefficients_;
    record.keyX = lensKey_[0];
    record.keyY = lensKey_[1];
    record.extra = -1.0;
    return record;
}
