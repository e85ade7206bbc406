#pragma once

#include "ZuLensModelCatalogue.h"
#include "ZuReciprocalFitMemo.h"

#include <Eigen/Core>
#include <opencv2/core/mat.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Lens axes in the order the models index them.
enum ZuLensAxis : int
{
    ZuLensAxisZoom = 0,
    ZuLensAxisFocus = 1,
    ZuLensAxisIris = 2,
};

// A block of map rows: rows [firstRow, endRow) of a map of the given width,
// stored from out on, two floats per pixel; du and dv are the relative steps.
struct ZuMapRows
{
    float* out;
    std::uint64_t width;
    std::uint64_t firstRow;
    std::uint64_t endRow;
    double du;
    double dv;
};

// Abstract base of every camera and lens-distortion model: the image
// geometry, the pixel intrinsics, the lens key, the distortion-map window
// with its coarse maps, and the operations that work for any model through
// the virtual ones. All lengths inside a model are metres.
class ZuCameraModel
{
public:
    using Vector2d = Eigen::Vector2d;
    using Vector2i = Eigen::Vector2i;
    using Vector3d = Eigen::Vector3d;
    using Matrix2d = Eigen::Matrix2d;

    static constexpr int kCoarseMapSize = 32;
    static constexpr int kSlotCount = 5;

    ZuCameraModel(int identifierA, int identifierB, const Vector2i& resolution);
    ZuCameraModel(const ZuCameraModel& other);
    ZuCameraModel& operator=(const ZuCameraModel& other);

    // The order of these operations is the order every model implements them in.
    virtual ~ZuCameraModel();
    virtual std::shared_ptr<ZuCameraModel> Clone() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual void SetReferenceSensorSize(const Vector2d& metres);
    virtual Vector2d GetFocalLengthMm() const = 0;
    virtual Vector2d RelativeToMm(const Vector2d& relative) const = 0;
    virtual Vector2d MmToRelative(const Vector2d& mm) const = 0;
    virtual Vector2d GetFieldOfView() const = 0;
    virtual Vector2d NormalizedToDistortedPixelWithJacobian(const Vector2d& normalized, bool& outside,
                                                            Matrix2d& jacobian) const = 0;
    virtual Vector2d NormalizedToDistortedPixel(const Vector2d& normalized, bool& outside) const = 0;
    virtual Vector2d DistortedPixelToNormalizedWithJacobian(const Vector2d& pixel,
                                                            Matrix2d& jacobian) const = 0;
    virtual Vector2d DistortedPixelToNormalized(const Vector2d& pixel) const = 0;
    virtual Vector2d RelativeToUndistortedNormalized(const Vector2d& relative) const = 0;
    virtual Vector2d UndistortedNormalizedToRelative(const Vector2d& normalized, bool& outside) const = 0;
    virtual Vector2d RelativeToNormalized(const Vector2d& relative) const = 0;
    virtual Vector2d NormalizedToRelative(const Vector2d& normalized, bool& outside) const = 0;
    virtual void RestoreDefaultParameters() = 0;
    virtual void ClearSamples() = 0;
    virtual bool RemoveSample(double keyX, double keyY) = 0;
    virtual int FindSample(double keyX, double keyY) const = 0;
    virtual std::size_t GetSampleCount() const = 0;
    virtual bool GetSample(std::size_t index, double& keyX, double& keyY, double& extra,
                           std::vector<double>& parameters) const = 0;
    virtual int CopyParameters(double* out, int n) const = 0;
    // Focal x, y and centre x, y: the values before the lens law's
    // coefficients in every parameter vector of every model.
    static constexpr int kIntrinsicCount = 4;
    virtual int GetParameterCount() const = 0;
    virtual std::string GetParameterName(int i) const = 0;
    virtual std::string GetParameterDescription(int i) const = 0;
    virtual std::vector<Vector3d> GetParameterSamples(std::size_t i) = 0;
    virtual std::vector<Vector3d> GetParameterTriangles(std::size_t i) = 0;
    virtual bool AddSample(const std::vector<double>& parameters, const double& keyX, const double& keyY,
                           const double& extra) = 0;
    virtual std::vector<double> GetDistortParameters() const = 0;
    virtual std::vector<double> GetUndistortParameters() const = 0;
    virtual Eigen::MatrixXd ComputeParameterJacobian(const Vector2d& normalized,
                                                     const std::vector<bool>& mask, bool keepAspect) = 0;
    virtual void SetDistortParameters(const std::vector<double>& parameters) = 0;
    virtual bool EvaluateAtLensKey(const double& keyX, const double& keyY) = 0;
    virtual void UpdatePixelIntrinsics() = 0;
    virtual void PrepareDistortCoefficients();
    virtual void PrepareUndistortCoefficients();
    virtual bool IsClosedForm() const = 0;
    virtual void ComputeReciprocal() = 0;
    // Puts back the list GetUndistortParameters gave after a reciprocal fit, with everything the fit
    // prepares from it: the model reads as that fit left it.
    virtual void RestoreUndistortParameters(const std::vector<double>& parameters) = 0;

    int GetDistortionType() const { return distortionType_; }

    // Maps of 2 * width * height floats, (x, y) pairs, rows first.
    void GetDistortionMap(std::vector<float>& out, const Vector2i& size) const;
    void GetUndistortionMap(std::vector<float>& out, const Vector2i& size) const;
    // The same maps written into caller storage of 2 · size.x · size.y floats;
    // nothing is written for a size without pixels. Whether every value is
    // finite, tested block by block while the values are still in the cache.
    bool GetDistortionMap(float* out, const Vector2i& size) const;
    bool GetUndistortionMap(float* out, const Vector2i& size) const;

    void SetDistortionMapWindow(const Vector2d& min, const Vector2d& max);
    void UpdateDistortionMapWindow();
    void Refresh();
    void SetResolution(const Vector2d& resolution);

    bool SetLensKey(const double& keyX, const double& keyY, const double& extra, bool onlyIfMoved,
                    double tolerance);
    void ResetLensKey();
    void UpdateSensorSizeOffsetResolution(const Vector2d& sensorSizeMm, const Vector2d& offsetMm,
                                          const Vector2i& resolution);
    static double ClampLensKeyValue(const double& value);

    Vector2d ApplyDistortionMapWindow(const Vector2d& normalized) const;
    Vector2d RemoveDistortionMapWindow(const Vector2d& window) const;
    Vector2d NormalizedToPixel(const Vector2d& normalized) const;
    Vector2d PixelToNormalized(const Vector2d& pixel) const;

    double GetPixelScale() const { return pixelScale_; }
    void GetCoarseDistortionMap(cv::Mat& out) const;
    void GetCoarseUndistortionMap(cv::Mat& out) const;
    static int GetCoarseMapSize() { return kCoarseMapSize; }
    const float* GetCoarseDistortionMapData() const { return coarseDistortionMap_.data(); }
    const float* GetCoarseUndistortionMapData() const { return coarseUndistortionMap_.data(); }

    const Vector2d& GetResolution() const { return resolution_; }
    // Truncated towards zero.
    Vector2i GetIntegerResolution() const;
    const Vector2d& GetFocalPx() const { return focalPx_; }
    const Vector2d& GetCentrePx() const { return centrePx_; }
    const Vector2d& GetInverseFocalPx() const { return inverseFocalPx_; }
    const Vector2d& GetWindowMin() const { return windowMin_; }
    const Vector2d& GetWindowMax() const { return windowMax_; }
    const Vector2d& GetWindowScale() const { return windowScale_; }
    const Vector2d& GetWindowOffset() const { return windowOffset_; }
    const Vector2d& GetWindowSize() const { return windowSize_; }

    void SetSensorSize(const Vector2d& metres) { sensorSize_ = metres; }
    const Vector2d& GetSensorSize() const { return sensorSize_; }
    Vector2d GetEffectiveSensorSize() const { return Effective(sensorSize_); }
    Vector2d GetSensorSizeMm() const { return 1000.0 * sensorSize_; }
    const Vector2d& GetReferenceSensorSize() const { return referenceSensorSize_; }
    void SetImageAreaSize(const Vector2d& metres) { imageAreaSize_ = metres; }
    const Vector2d& GetImageAreaSize() const { return imageAreaSize_; }
    Vector2d GetEffectiveImageAreaSize() const { return Effective(imageAreaSize_); }
    void SetImageAreaOffset(const Vector2d& metres) { imageAreaOffset_ = metres; }
    const Vector2d& GetImageAreaOffset() const { return imageAreaOffset_; }
    Vector2d GetEffectiveImageAreaOffset() const { return Effective(imageAreaOffset_); }
    void SetSecondaryAreaSize(const Vector2d& metres) { secondaryAreaSize_ = metres; }
    const Vector2d& GetSecondaryAreaSize() const { return secondaryAreaSize_; }
    Vector2d GetEffectiveSecondaryAreaSize() const { return Effective(secondaryAreaSize_); }
    void SetSecondaryAreaOffset(const Vector2d& metres) { secondaryAreaOffset_ = metres; }
    const Vector2d& GetSecondaryAreaOffset() const { return secondaryAreaOffset_; }
    Vector2d GetEffectiveSecondaryAreaOffset() const { return Effective(secondaryAreaOffset_); }

    void SetSqueezeType(int type) { squeezeType_ = type; }
    int GetSqueezeType() const { return squeezeType_; }
    void SetSqueezeApplied(bool applied) { squeezeApplied_ = applied; }
    bool GetSqueezeApplied() const { return squeezeApplied_; }
    double GetSqueezeFactor() const;

    void SetLensValueRange(ZuLensAxis axis, const Vector2d& range) { lensValueRange_[axis] = range; }
    const Vector2d& GetLensValueRange(ZuLensAxis axis) const { return lensValueRange_[axis]; }
    void SetAxisFixed(ZuLensAxis axis, int fixed) { axisFixed_[axis] = fixed; }
    int GetAxisFixed(ZuLensAxis axis) const { return axisFixed_[axis]; }
    // Key X, key Y and the extra value for zoom, focus and iris.
    double GetLensKey(ZuLensAxis axis) const { return lensKey_[axis]; }
    double GetLensValue(ZuLensAxis axis) const { return lensValue_[axis]; }
    void SetLensValue(ZuLensAxis axis, double value);

    double& GetLastSampleExtra() { return lastSampleExtra_; }
    void SetLastSampleExtra(double extra) { lastSampleExtra_ = extra; }

    Vector2d GetFocal() const;
    Vector2d GetCentre() const;
    void SetCentre(const Vector2d& centre);
    Vector2d GetCentreMm() const;
    Vector2d GetFocalLengthFromParametersMm() const;
    void GetCurrentSample(double& keyX, double& keyY, double& extra, std::vector<double>& parameters) const;

    static double FocalToFieldOfView(double focal);
    static double FieldOfViewToFocal(double degrees);

    // While deferred, only the distortion side is kept current: adding a sample fits no reciprocal
    // coefficients, and the distortion-map window, pixel scale and coarse maps keep their old values.
    // For callers that read the distortion side only, or that add every sample again after ending the
    // deferral (a retarget does), which brings the undistortion side up to date.
    void SetUndistortionDeferred(bool deferred) { undistortionDeferred_ = deferred; }
    bool IsUndistortionDeferred() const { return undistortionDeferred_; }

    // The model's next reciprocal fit goes through the memo, which runs it or restores an earlier one;
    // the fits after it run as usual. Null: none. Copies of the model never take it over.
    void SetReciprocalFitMemo(ZuReciprocalFitMemo* memo) { fitMemo_ = memo; }

protected:
    // Both write disjoint elements of out only; the distortion map runs on
    // OpenCV's workers, so the conversions it calls must not write the model.
    // With allFinite given, it is set to whether every value written is finite.
    void ComputeDistortionMap(float* out, unsigned width, unsigned height, bool* allFinite = nullptr) const;
    void ComputeUndistortionMap(float* out, unsigned width, unsigned height, bool* allFinite = nullptr) const;
    // Rows [firstRow, endRow) of a map; what one worker runs. The base runs the
    // per-pixel conversions; models override them with loops that inline their
    // laws, doing the same arithmetic in the same order.
    virtual void ComputeDistortionMapRows(const ZuMapRows& rows) const;
    virtual void ComputeUndistortionMapRows(const ZuMapRows& rows) const;
    friend class ZuDistortionMapRows;

    // What adding a sample runs for the reciprocal fit: ComputeReciprocal, or the memo set for it.
    void FitReciprocal();

    // Stored size, its height stretched by the squeeze factor when applied.
    Vector2d Effective(const Vector2d& size) const;

    // How far a lens key value may differ from the stored one and still count
    // as the same key when a change of the samples re-evaluates the model at
    // its current key.
    static constexpr double kSameLensKeyTolerance = 0.00001;

    int distortionType_ = -1;
    int identifierA_;
    int identifierB_;
    std::array<Vector2d, 3> lensValueRange_;
    std::array<int, 3> axisFixed_{-1, -1, -1};
    bool userFlag_ = true;
    std::array<double, 3> lensKey_{-1.0, -1.0, -1.0};
    std::array<double, 3> lensValue_{-1.0, -1.0, -1.0};
    std::array<int, 6> axisIntegers_{-1, -1, -1, -1, -1, -1};
    double lastSampleExtra_;
    Vector2d centrePx_ = Vector2d::Zero();
    Vector2d focalPx_ = Vector2d::Zero();
    Vector2d inverseFocalPx_ = Vector2d::Zero();
    Vector2d resolution_;
    Vector2d sensorSize_{0.01, 0.01};
    Vector2d referenceSensorSize_{0.01, 0.01};
    Vector2d imageAreaSize_{0.01, 0.01};
    Vector2d imageAreaOffset_ = Vector2d::Zero();
    Vector2d secondaryAreaSize_{0.01, 0.01};
    Vector2d secondaryAreaOffset_ = Vector2d::Zero();
    int squeezeType_ = 0;
    bool squeezeApplied_ = false;
    double pixelScale_ = 0.0;
    Vector2d windowScale_ = Vector2d::Zero();
    Vector2d windowSize_ = Vector2d::Zero();
    Vector2d windowOffset_ = Vector2d::Zero();
    Vector2d windowMin_ = Vector2d::Zero();
    Vector2d windowMax_ = Vector2d::Zero();
    std::array<float, 2 * kCoarseMapSize * kCoarseMapSize> coarseDistortionMap_{};
    std::array<float, 2 * kCoarseMapSize * kCoarseMapSize> coarseUndistortionMap_{};
    // Guards the four slot stores only; never copied.
    mutable std::mutex storeMutex_;
    std::vector<cv::Mat> tableSetA_;
    std::vector<cv::Mat> tableSetB_;
    std::vector<std::vector<double>> valueLists_;
    std::vector<cv::Mat> matrixSlots_;
    const ZuParameterTable* parameterTable_ = nullptr;
    bool undistortionDeferred_ = false;

private:
    void CopyModelState(const ZuCameraModel& other);
    void ApplyWindow(const Vector2d& min, const Vector2d& max);
    void UpdatePixelScaleAndCoarseMaps();
    void RetargetSample(std::size_t index, const Vector2d& sensorSizeMm, const Vector2d& offsetMm);

    // Not model state: set for one fit by whoever builds the model.
    ZuReciprocalFitMemo* fitMemo_ = nullptr;
};
