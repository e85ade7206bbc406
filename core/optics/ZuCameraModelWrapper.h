#pragma once

#include "geometry/Camera.h"
#include "geometry/Transform.h"
#include "geometry/ZuCameraModelParams.h"

#include "ZuCameraModel.h"

#include <Eigen/Core>

#include <memory>
#include <string>
#include <vector>

class ZuDataStreamOpticalParameters;

namespace zu::optics
{
class ReciprocalFitCache;
}

// The one handle through which the system uses a lens model: it owns the model and the camera
// transform of the sample. Lengths cross it in millimetres (operations ending in Mm) while the model
// keeps metres. Forwarders must not be called on a wrapper without a model.
class ZuCameraModelWrapper
{
public:
    using Vector2d = Eigen::Vector2d;
    using Vector2i = Eigen::Vector2i;
    using Transform = zu::utility::geometry::Transform;

    static constexpr int kMaxCameraParameters = 16;
    // The model's metres to the millimetres that cross the wrapper.
    static constexpr double kMetresToMm = 1000.0;

    explicit ZuCameraModelWrapper(std::shared_ptr<ZuCameraModel>&& model);
    ZuCameraModelWrapper(ZuCameraModelWrapper&& other) noexcept;
    ZuCameraModelWrapper& operator=(ZuCameraModelWrapper&& other) noexcept;
    ZuCameraModelWrapper(const ZuCameraModelWrapper&) = delete;
    ZuCameraModelWrapper& operator=(const ZuCameraModelWrapper&) = delete;
    ~ZuCameraModelWrapper();

    // Null when the factory builds nothing; retargeted to the camera's own sensor otherwise.
    static std::unique_ptr<ZuCameraModelWrapper>
    CreateFromCamera(const zu::utility::geometry::Camera& camera);
    // The same with its reciprocal fit run through the cache (null: run as usual), which puts back the
    // kept fit of a camera with the same model inputs instead of fitting again.
    static std::unique_ptr<ZuCameraModelWrapper> CreateFromCamera(const zu::utility::geometry::Camera& camera,
                                                                  zu::optics::ReciprocalFitCache* fits);
    // As CreateFromCamera with the model's undistortion side deferred for good: no reciprocal fit, no
    // window, no coarse maps. For callers that read only the distortion side, the sizes and the lens keys
    // (a retarget whose frustum is then made symmetric from the focal length).
    static std::unique_ptr<ZuCameraModelWrapper>
    CreateFromCameraDistortionOnly(const zu::utility::geometry::Camera& camera);

    std::unique_ptr<ZuCameraModelWrapper> Clone() const;
    bool IsValid() const { return static_cast<bool>(model_); }
    std::shared_ptr<ZuCameraModel> GetModel() const { return model_; }

    // Seeds a freshly built model from a recorded record; false (with sizes and lens axes already set)
    // when the model has more parameters than the record holds.
    bool SetFromParams(const zu::utility::geometry::ZuCameraModelParams& params);
    zu::utility::geometry::Camera ToCamera() const;
    std::shared_ptr<ZuDataStreamOpticalParameters> ToOpticalParameters() const;
    void UpdateSensorSizeOffsetResolution(const Vector2d& sensorSizeMm, const Vector2d& offsetMm,
                                          int resolutionX, int resolutionY);

    int GetDistortionType() const;
    bool IsOfType(int type) const;
    int GetParameterCount() const;
    std::string GetParameterName(unsigned index) const;
    std::vector<double> GetDistortParameters() const;
    std::vector<double> GetUndistortParameters() const;
    int CopyParameters(double* out, int room) const;
    bool AddSample(const std::vector<double>& parameters, const double& keyX, const double& keyY,
                   const double& extra);
    bool SetLensKey(double keyX, double keyY, double extra, bool onlyIfMoved, double tolerance);
    Vector2d GetFieldOfView() const;
    Vector2d MmToRelative(const Vector2d& mm) const;
    Vector2d NormalizedToDistortedPixel(const Vector2d& normalized, bool& outside) const;
    Vector2d DistortedPixelToNormalized(const Vector2d& pixel) const;
    void SetReferenceSensorSize(const Vector2d& metres);

    Vector2d GetFocal() const;
    Vector2d GetFocalLengthFromParametersMm() const;
    void SetFocal(const Vector2d& focal);
    Vector2d GetCentre() const;
    Vector2d GetCentreMm() const;
    void SetCentre(const Vector2d& centre);

    Vector2d GetSensorSize() const;
    Vector2d GetSensorSizeMm() const;
    void SetSensorSize(const Vector2d& metres);
    Vector2d GetReferenceSensorSize() const;
    Vector2d GetReferenceSensorSizeMm() const;
    Vector2d GetSecondaryAreaSize() const;
    Vector2d GetSecondaryAreaSizeMm() const;
    void SetSecondaryAreaSize(const Vector2d& metres);
    Vector2d GetSecondaryAreaOffset() const;
    Vector2d GetSecondaryAreaOffsetMm() const;
    void SetSecondaryAreaOffset(const Vector2d& metres);
    Vector2d GetImageAreaSize() const;
    Vector2d GetImageAreaSizeMm() const;
    void SetImageAreaSize(const Vector2d& metres);
    Vector2d GetImageAreaOffset() const;
    Vector2d GetImageAreaOffsetMm() const;
    void SetImageAreaOffset(const Vector2d& metres);
    Vector2d GetEffectiveImageAreaSize() const;
    Vector2d GetEffectiveImageAreaOffset() const;

    Vector2d GetResolution() const;
    // Each value truncated towards zero.
    Vector2i GetResolutionPixels() const;
    Vector2d GetWindowMin() const;
    Vector2d GetWindowMax() const;

    double GetLensKeyX() const;
    double GetLensKeyY() const;
    double GetLensKeyExtra() const;
    Vector2d GetZoomValueRange() const;
    Vector2d GetFocusValueRange() const;
    Vector2d GetIrisValueRange() const;
    void SetZoomValueRange(const Vector2d& range);
    void SetFocusValueRange(const Vector2d& range);
    void SetIrisValueRange(const Vector2d& range);
    void SetZoomFixed(int fixed);
    void SetFocusFixed(int fixed);
    void SetIrisFixed(int fixed);
    bool IsZoomFixed() const;
    bool IsFocusFixed() const;
    bool IsIrisFixed() const;

    int GetIdentifierA() const;
    int GetIdentifierB() const;
    int GetSqueezeType() const;
    void SetSqueezeType(int type);
    bool GetSqueezeApplied() const;
    void SetSqueezeApplied(bool applied);
    double GetSqueezeFactor() const;

    static int GetCoarseMapSize() { return ZuCameraModel::GetCoarseMapSize(); }
    const float* GetCoarseDistortionMapData() const;
    // Both give width x height x 2 floats.
    void GetDistortionMap(std::vector<float>& out, int width, int height) const;
    void GetUndistortionMap(std::vector<float>& out, int width, int height) const;
    void SetDistortionMapWindow(const Vector2d& min, const Vector2d& max);

    const Transform& GetTransform() const { return transform_; }
    void SetTransform(const Transform& transform) { transform_ = transform; }

private:
    ZuCameraModel& Model();
    const ZuCameraModel& Model() const;

    std::shared_ptr<ZuCameraModel> model_;
    Transform transform_;
};
