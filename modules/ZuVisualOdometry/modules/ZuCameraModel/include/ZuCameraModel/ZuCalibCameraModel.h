/*
 * A calibrated metric camera model with N parameters. Calibration samples taken at (key X, key Y)
 * lens positions are stored with their parameters, and EvaluateAtLensKey interpolates every
 * parameter over the keys to set the current parameters. Models that are not closed-form also keep
 * a reciprocal (undistortion) set per sample; it is fitted after each AddSample unless
 * undistortion is deferred, and it is interpolated alongside the main set. Every change to the
 * samples marks the interpolations stale, and the next query retrains them. Pixel conversions read
 * focal and centre from current_ in relative units together with the pixel intrinsics that
 * UpdatePixelIntrinsics derives, so those must be recomputed after current_ changes, as the
 * setters and both Jacobians do.
 */
#pragma once

#include "ZuCameraModel/ZuDistortMetricCameraModel.h"
#include "ZuCameraModel/ZuLogger.h"
#include "ZuCameraModelTools.h"
#include "ZuCentralDifference.h"
#include "ZuMapLoops.h"
#include "ZuRadialBasisFunction.h"

#include <Eigen/Core>

#include <algorithm>
#include <array>
#include <cfloat>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A metric model with N parameters (focal 0-1, centre 2-3, distortion
// coefficients 4 to N - 1): defaults, current and reciprocal sets,
// calibration samples keyed by the lens key, and one interpolation per
// parameter and set, built lazily after every change of the samples.
template <int N>
class ZuCalibCameraModel : public ZuDistortMetricCameraModel
{
public:
    // The law's coefficients, after focal and centre.
    static constexpr int kCoefficientCount = N - kIntrinsicCount;
    // Focal and centre take the first kIntrinsicCount slots, so N must leave at least one slot for
    // distortion coefficients.
    static_assert(kCoefficientCount > 0, "a metric model has coefficients beyond focal and centre");

    using Parameters = std::array<double, N>;

    // A stored calibration point: keys are kept after clamping, and extra is stored and returned
    // but never interpolated.
    struct Sample
    {
        Parameters parameters{};
        double keyX = 0.0;
        double keyY = 0.0;
        double extra = 0.0;
    };
    // Ordered by key X, then key Y.
    using SampleMap = std::map<std::pair<double, double>, Sample>;

    // The current set starts at the defaults. The reciprocal set starts at zeros, so a model that
    // is not closed-form reports all-zero undistort parameters until a fit or a restore.
    ZuCalibCameraModel(int identifierA, int identifierB, const Vector2i& resolution,
                       const Parameters& defaults)
        : ZuDistortMetricCameraModel(identifierA, identifierB, resolution), defaults_(defaults),
          current_(defaults)
    {
        reciprocal_.fill(0.0);
    }

    // Empty means no samples, even though current_ still holds the defaults.
    bool IsEmpty() const override { return samples_.empty(); }

    Vector2d GetFocalLengthMm() const override
    {
        // Relative focal times the sensor size scaled by 1000. For example, a sensor width of
        // 0.036 gives 36, and a relative focal of 0.5 gives 18 mm.
        return (1000.0 * GetEffectiveSensorSize()).cwiseProduct(Vector2d(current_[0], current_[1]));
    }
    Vector2d RelativeToMm(const Vector2d& relative) const override
    {
        return relative.cwiseProduct(1000.0 * GetEffectiveSensorSize());
    }
    Vector2d MmToRelative(const Vector2d& mm) const override
    {
        return mm.cwiseQuotient(1000.0 * GetEffectiveSensorSize());
    }
    Vector2d GetFieldOfView() const override
    {
        return Vector2d(FocalToFieldOfView(current_[0]), FocalToFieldOfView(current_[1]));
    }

    Vector2d RelativeToUndistortedNormalized(const Vector2d& relative) const override
    {
        return UndistortNormalized(RelativeToNormalized(relative));
    }
    // The outside test works in pixels through focalPx_ and centrePx_, so it is only meaningful
    // after UpdatePixelIntrinsics has run for the current parameters.
    Vector2d UndistortedNormalizedToRelative(const Vector2d& normalized, bool& outside) const override
    {
        const Vector2d distorted = DistortNormalized(normalized);
        outside = IsOutsideImage(focalPx_.cwiseProduct(distorted) + centrePx_);
        return Vector2d(distorted.x() * current_[0] + current_[2], distorted.y() * current_[1] + current_[3]);
    }
    Vector2d RelativeToNormalized(const Vector2d& relative) const override
    {
        // For example, relative x 0.75 with centre 0.5 and focal 0.5 gives normalized x 0.5.
        return Vector2d((relative.x() - current_[2]) / current_[0],
                        (relative.y() - current_[3]) / current_[1]);
    }
    Vector2d NormalizedToRelative(const Vector2d& normalized, bool& outside) const override
    {
        // No distortion is applied here, unlike UndistortedNormalizedToRelative.
        outside = IsOutsideImage(focalPx_.cwiseProduct(normalized) + centrePx_);
        return Vector2d(normalized.x() * current_[0] + current_[2],
                        normalized.y() * current_[1] + current_[3]);
    }

    void RestoreDefaultParameters() override
    {
        // The samples stay, but the interpolations are dropped, and both parameter sets return to
        // the defaults; lastSampleExtra_ is reset after Refresh.
        ForgetInterpolations();
        current_ = defaults_;
        reciprocal_ = defaults_;
        Refresh();
        lastSampleExtra_ = DBL_MAX;
    }

    void ClearSamples() override
    {
        // Both sample maps are cleared before the defaults are restored, so no later build can
        // retrain on old samples.
        samples_.clear();
        reciprocalSamples_.clear();
        RestoreDefaultParameters();
    }

    bool RemoveSample(double keyX, double keyY) override
    {
        // Keys are matched exactly against stored keys, which were clamped when added, so a caller
        // must pass the clamped key.
        const auto found = samples_.find({keyX, keyY});
        if (found == samples_.end())
        {
            return false;
        }
        ForgetInterpolations();
        // Reciprocal samples are only stored for models that are not closed-form.
        if (!IsClosedForm())
        {
            reciprocalSamples_.erase({keyX, keyY});
        }
        samples_.erase(found);
        // Once the last sample is gone, both sets fall back to the defaults.
        if (samples_.empty())
        {
            current_ = defaults_;
            reciprocal_ = defaults_;
            Refresh();
        }
        SetLensKey(lensKey_[0], lensKey_[1], lensKey_[2], false, kSameLensKeyTolerance);
        return true;
    }

    int FindSample(double keyX, double keyY) const override
    {
        int position = 0;
        // A linear walk in key order, so the position matches the index used by GetSample; -1
        // means no stored sample has exactly these keys.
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

    std::size_t GetSampleCount() const override { return samples_.size(); }

    bool GetSample(std::size_t index, double& keyX, double& keyY, double& extra,
                   std::vector<double>& parameters) const override
    {
        if (index >= samples_.size())
        {
            return false;
        }
        // Walks the map in key order. With samples at (0,1), (0,2) and (1,0), index 2 is (1,0).
        const Sample& sample = std::next(samples_.begin(), static_cast<std::ptrdiff_t>(index))->second;
        keyX = sample.keyX;
        keyY = sample.keyY;
        extra = sample.extra;
        parameters.assign(sample.parameters.begin(), sample.parameters.end());
        return true;
    }

    // A count of 0 or less copies nothing (a negative one must not turn into
    // a huge unsigned count).
    int CopyParameters(double* out, int n) const override
    {
        // For example, with N = 6, n = 3 copies 3 values, n = 10 copies 6 and n = -2 copies none.
        const int count = n <= 0 ? 0 : std::min(n, N);
        std::copy_n(current_.begin(), count, out);
        return count;
    }

    int GetParameterCount() const override { return N; }

    std::string GetParameterName(int i) const override
    {
        // The text "Out of bounds" is returned when no table is set or i lies outside both N and
        // the table.
        return IsParameterIndex(i) ? (*parameterTable_)[static_cast<std::size_t>(i)].first : "Out of bounds";
    }
    std::string GetParameterDescription(int i) const override
    {
        return IsParameterIndex(i) ? (*parameterTable_)[static_cast<std::size_t>(i)].second : "Out of bounds";
    }

    std::vector<Vector3d> GetParameterSamples(std::size_t i) override
    {
        if (i >= static_cast<std::size_t>(N) || samples_.empty())
        {
            return {};
        }
        // Trains the interpolations on first use after any sample change; later calls reuse them.
        BuildInterpolations();
        return interpolations_[i].GetSamples();
    }
    std::vector<Vector3d> GetParameterTriangles(std::size_t i) override
    {
        if (i >= static_cast<std::size_t>(N) || samples_.empty())
        {
            return {};
        }
        BuildInterpolations();
        return interpolations_[i].GetTriangles();
    }

    // A vector shorter than N is refused: nothing changes and the result is false.
    bool AddSample(const std::vector<double>& parameters, const double& keyX, const double& keyY,
                   const double& extra) override
    {
        if (parameters.size() < static_cast<std::size_t>(N))
        {
            return false;
        }
        ForgetInterpolations();
        Sample record;
        std::copy_n(parameters.begin(), N, record.parameters.begin());
        // Keys are clamped before use, so two inputs that clamp to the same pair share one sample.
        record.keyX = ClampLensKeyValue(keyX);
        record.keyY = ClampLensKeyValue(keyY);
        record.extra = extra;
        const std::pair<double, double> key{record.keyX, record.keyY};
        // A sample already at this key is replaced, and the result is false; a new key gives true.
        const bool isNewKey = samples_.erase(key) == 0;
        lastSampleExtra_ = extra;
        samples_.emplace(key, record);
        // The new sample becomes the current set immediately.
        current_ = record.parameters;
        if (!IsClosedForm())
        {
            // Pixel intrinsics and distortion coefficients are prepared from the new current_
            // before FitReciprocal runs. When undistortion is deferred, the reciprocal set is
            // stored as it stands.
            UpdatePixelIntrinsics();
            PrepareDistortCoefficients();
            if (!undistortionDeferred_)
            {
                FitReciprocal();
            }
            Sample reciprocalRecord = record;
            reciprocalRecord.parameters = reciprocal_;
            // The reciprocal sample shares the key, keys and extra of the main sample.
            reciprocalSamples_.insert_or_assign(key, reciprocalRecord);
        }
        // Re-applies the stored lens key with the same-key tolerance after the samples changed.
        SetLensKey(lensKey_[0], lensKey_[1], lensKey_[2], false, kSameLensKeyTolerance);
        return isNewKey;
    }

    std::vector<double> GetDistortParameters() const override
    {
        return std::vector<double>(current_.begin(), current_.end());
    }
    std::vector<double> GetUndistortParameters() const override
    {
        if (IsClosedForm())
        {
            // A closed-form model has no reciprocal set, so its list is empty.
            return {};
        }
        return std::vector<double>(reciprocal_.begin(), reciprocal_.end());
    }

    Eigen::MatrixXd ComputeParameterJacobian(const Vector2d& normalized, const std::vector<bool>& mask,
                                             bool keepAspect) override
    {
        // One column per parameter, found by central difference of the distorted pixel. Columns
        // stay zero when masked, when they are the vertical focal under keepAspect (it follows the
        // horizontal one), or when the pixel leaves the image.
        Eigen::MatrixXd jacobian = Eigen::MatrixXd::Zero(2, N);
        const Parameters saved = current_;
        const Vector2d sensor = GetEffectiveSensorSize();
        for (int k = 0; k < N; ++k)
        {
            // Parameters past the end of the mask count as enabled. For example, mask {true,
            // false} with N = 6 skips only column 1.
            const bool masked = k < static_cast<int>(mask.size()) && !mask[static_cast<std::size_t>(k)];
            if (masked || (keepAspect && k == 1))
            {
                continue;
            }
            const std::optional<Vector2d> column = ZuCentralDifference::DerivativeWhereDefined(
                [&](double step)
                { return PixelWithPerturbedParameter(normalized, saved, k, step, keepAspect, sensor); },
                ZuCentralDifference::kParameterStep);
            if (column)
            {
                jacobian.col(k) = *column;
            }
            // current_ and the derived values are restored after each column, so the model leaves
            // with its starting parameters.
            current_ = saved;
            UpdatePixelIntrinsics();
            PrepareDistortCoefficients();
        }
        return jacobian;
    }

    // A vector shorter than N changes nothing. The window and the coarse maps
    // are left to the next refresh.
    void SetDistortParameters(const std::vector<double>& parameters) override
    {
        if (parameters.size() < static_cast<std::size_t>(N))
        {
            return;
        }
        std::copy_n(parameters.begin(), N, current_.begin());
        UpdatePixelIntrinsics();
        PrepareDistortCoefficients();
    }

    bool EvaluateAtLensKey(const double& keyX, const double& keyY) override
    {
        // A fixed zoom or focus axis evaluates that coordinate at 0. Focal values come back
        // through the field-of-view conversion.
        const Vector2d key(axisFixed_[ZuLensAxisZoom] == 0 ? keyX : 0.0,
                           axisFixed_[ZuLensAxisFocus] == 0 ? keyY : 0.0);
        if (samples_.empty())
        {
            return false;
        }
        BuildInterpolations();
        InterpolateInto(interpolations_, key, current_);
        if (!IsClosedForm())
        {
            InterpolateInto(reciprocalInterpolations_, key, reciprocal_);
        }
        Refresh();
        return true;
    }

    void UpdatePixelIntrinsics() override
    {
        // Relative values times the resolution. For example, width 1920 and relative focal 0.5
        // give 960 px, with an inverse of 1/960.
        focalPx_ = resolution_.cwiseProduct(Vector2d(current_[0], current_[1]));
        centrePx_ = resolution_.cwiseProduct(Vector2d(current_[2], current_[3]));
        inverseFocalPx_ = Vector2d(1.0 / focalPx_.x(), 1.0 / focalPx_.y());
    }

    void ComputeReciprocal() override
    {
        if (IsClosedForm())
        {
            // A closed-form model only gets a debug message here; the calibrator still runs.
            ZuLogger::ZuLog_Debug(
                "ComputeReciprocal",
                ZuLogger::WithSourceLocation("Trying to Compute reciprocal of a closed form model....",
                                             kDeclaringHeader, 761));
        }
        ZucDistortMetricReciprocalCalibrator calibrator(*this);
        // The fit starts from all-zero coefficients.
        calibrator.ComputeReciprocal(std::vector<double>(kCoefficientCount, 0.0));
    }

    // A closed-form model's empty list changes nothing.
    void RestoreUndistortParameters(const std::vector<double>& parameters) override
    {
        if (parameters.size() < static_cast<std::size_t>(N))
        {
            return;
        }
        // Only the reciprocal set and its coefficients change; current_ is untouched.
        std::copy_n(parameters.begin(), N, reciprocal_.begin());
        PrepareUndistortCoefficients();
    }

    // Coefficients shorter than N - 4 change nothing.
    void SetUndistortCoefficients(const std::vector<double>& coefficients) override
    {
        if (coefficients.size() < static_cast<std::size_t>(kCoefficientCount))
        {
            return;
        }
        // Focal and centre are taken from the current set, and the coefficients overwrite the
        // slots from kIntrinsicCount on.
        reciprocal_ = current_;
        std::copy_n(coefficients.begin(), kCoefficientCount, reciprocal_.begin() + kIntrinsicCount);
        PrepareUndistortCoefficients();
    }

    Eigen::MatrixXd ComputeUndistortCoefficientJacobian(const Vector2d& point) override
    {
        // A 2 × coefficient-count matrix of the undistorted point's change per reciprocal
        // coefficient. Unlike the parameter Jacobian, it has no mask and no outside check.
        Eigen::MatrixXd jacobian(2, kCoefficientCount);
        const Parameters saved = reciprocal_;
        for (int j = 0; j < kCoefficientCount; ++j)
        {
            jacobian.col(j) = ZuCentralDifference::Derivative(
                [&](double step)
                {
                    // Each evaluation restarts from the saved set, so the plus and minus steps do
                    // not add up.
                    reciprocal_ = saved;
                    reciprocal_[kIntrinsicCount + j] += step;
                    PrepareUndistortCoefficients();
                    return UndistortNormalized(point);
                },
                ZuCentralDifference::kParameterStep);
            reciprocal_ = saved;
            PrepareUndistortCoefficients();
        }
        return jacobian;
    }

    virtual void SetUndistortCoefficientsAndUpdate(const std::vector<double>& coefficients)
    {
        SetUndistortCoefficients(coefficients);
        // Unlike SetUndistortCoefficients alone, this also runs Refresh.
        Refresh();
    }

    virtual void GetCurrentSample(double& keyX, double& keyY, double& extra,
                                  std::vector<double>& parameters) const
    {
        ZuCameraModel::GetCurrentSample(keyX, keyY, extra, parameters);
    }

    // References into the model, so they change with it and last only as long as the model does.
    const Parameters& GetDefaultParameters() const { return defaults_; }
    const Parameters& GetCurrentParameters() const { return current_; }
    const Parameters& GetReciprocalParameters() const { return reciprocal_; }

protected:
    // The map loops of a metric model with its law inlined: the conversions of
    // RelativeToUndistortedNormalized and UndistortedNormalizedToRelative, step
    // for step.
    template <class Undistort>
    void MetricDistortionRows(const ZuMapRows& rows, const Undistort& undistort) const
    {
        // The values are copied into locals so the per-coordinate lambdas capture plain numbers.
        // Input coordinates are mapped to normalized form through focal and centre, undistorted,
        // then placed in the window by its scale and offset, and stored as floats.
        const double focalX = current_[0], focalY = current_[1], centreX = current_[2], centreY = current_[3];
        const double scaleX = windowScale_.x(), scaleY = windowScale_.y();
        const double offsetX = windowOffset_.x(), offsetY = windowOffset_.y();
        ZuRunMapRows(
            rows, [=](double u) { return (u - centreX) / focalX; },
            [=](double v) { return (v - centreY) / focalY; },
            [&](double normalizedX, double normalizedY, float* out)
            {
                const Vector2d m = undistort(Vector2d(normalizedX, normalizedY));
                out[0] = static_cast<float>(m.x() * scaleX + offsetX);
                out[1] = static_cast<float>(m.y() * scaleY + offsetY);
            });
    }

    template <class Distort>
    void MetricUndistortionRows(const ZuMapRows& rows, const Distort& distort) const
    {
        // The inverse mapping: window coordinates lose offset and scale to become normalized, are
        // distorted, then go back to image coordinates through focal and centre.
        const double focalX = current_[0], focalY = current_[1], centreX = current_[2], centreY = current_[3];
        const double scaleX = windowScale_.x(), scaleY = windowScale_.y();
        const double offsetX = windowOffset_.x(), offsetY = windowOffset_.y();
        ZuRunMapRows(
            rows, [=](double u) { return (u - offsetX) / scaleX; },
            [=](double v) { return (v - offsetY) / scaleY; },
            [&](double normalizedX, double normalizedY, float* out)
            {
                const Vector2d d = distort(Vector2d(normalizedX, normalizedY));
                out[0] = static_cast<float>(d.x() * focalX + centreX);
                out[1] = static_cast<float>(d.y() * focalY + centreY);
            });
    }

    // Passed as the source location of the debug log in ComputeReciprocal.
    static constexpr const char* kDeclaringHeader =
        "modules/ZuVisualOdometry/modules/ZuCameraModel/include/ZuCameraModel/ZuCalibCameraModel.h";

    using Interpolations = std::array<Zu2DFunctionInterpolation, N>;

    bool IsParameterIndex(int i) const
    {
        // Bounded by N and by the table size, and false when no table is set.
        return i >= 0 && i < N && parameterTable_ != nullptr && i < static_cast<int>(parameterTable_->size());
    }

    void ForgetInterpolations()
    {
        // Clearing every interpolation in both sets matters because Train only adds samples;
        // without it, samples would accumulate across rebuilds.
        interpolationBuilt_ = false;
        for (int k = 0; k < N; ++k)
        {
            interpolations_[k].ClearSamples();
            reciprocalInterpolations_[k].ClearSamples();
        }
    }

    // Focal lengths are interpolated as fields of view.
    void Train(Interpolations& interpolations, const SampleMap& samples)
    {
        // Every sample is added to every parameter's interpolation at its key, and then all are
        // trained with the shared key triangulation.
        for (const auto& [key, sample] : samples)
        {
            const Vector2d at(sample.keyX, sample.keyY);
            for (int k = 0; k < N; ++k)
            {
                const double value = k < 2 ? FocalToFieldOfView(sample.parameters[k]) : sample.parameters[k];
                interpolations[k].AddSample(at, value);
            }
        }
        Zu2DFunctionInterpolation::TrainAll(interpolations, keyTriangulation_);
    }

    void BuildInterpolations()
    {
        if (interpolationBuilt_)
        {
            return;
        }
        // The flag is set before training, so the interpolations are built at most once between
        // sample changes.
        interpolationBuilt_ = true;
        Train(interpolations_, samples_);
        if (!IsClosedForm())
        {
            Train(reciprocalInterpolations_, reciprocalSamples_);
        }
    }

    static void InterpolateInto(Interpolations& interpolations, const Vector2d& key, Parameters& parameters)
    {
        for (int k = 0; k < N; ++k)
        {
            const double value = interpolations[k].Interpolate(key);
            // The first two values are fields of view and are turned back into focal lengths.
            parameters[k] = k < 2 ? FieldOfViewToFocal(value) : value;
        }
    }

    // The distorted pixel of the point with parameter k moved by step (and,
    // keeping the aspect, the vertical focal following the horizontal one);
    // nothing when it falls outside the image.
    std::optional<Vector2d> PixelWithPerturbedParameter(const Vector2d& normalized, const Parameters& saved,
                                                        int k, double step, bool keepAspect,
                                                        const Vector2d& sensor)
    {
        // Starting each call from saved keeps steps from accumulating; current_ is left perturbed,
        // and the caller restores it.
        current_ = saved;
        current_[k] += step;
        if (keepAspect && k == 0)
        {
            // The vertical focal keeps the sensor aspect. For example, a 36 × 24 sensor gives
            // current_[1] = 1.5 × current_[0].
            current_[1] = (sensor.x() / sensor.y()) * current_[0];
        }
        UpdatePixelIntrinsics();
        PrepareDistortCoefficients();
        bool outside = false;
        const Vector2d pixel = NormalizedToDistortedPixel(normalized, outside);
        return outside ? std::nullopt : std::optional<Vector2d>(pixel);
    }

    // Used by RestoreDefaultParameters and whenever the last sample is removed.
    Parameters defaults_;
    // The active distortion set that every conversion reads.
    Parameters current_;
    SampleMap samples_;
    // The undistortion set, meaningful only for models that are not closed-form.
    Parameters reciprocal_;
    // Same keys as samples_, filled only when the model is not closed-form.
    SampleMap reciprocalSamples_;
    // One interpolation per parameter index, for the main set and the reciprocal set.
    Interpolations interpolations_;
    Interpolations reciprocalInterpolations_;
    // False after any sample change; BuildInterpolations retrains and sets it.
    bool interpolationBuilt_ = false;
    // The triangulation of the last trained sample keys: retargeting re-adds the samples at the same keys.
    std::shared_ptr<const Zu2DKeyTriangulation> keyTriangulation_;
};
