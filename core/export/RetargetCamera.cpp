/*
 * Rebuilds a camera's lens model for a new sensor area and can centre its frustum. RetargetWith
 * builds a ZuCameraModelWrapper through a given factory. It picks the target size and offset by
 * mode, updates the wrapper at the camera's own resolution, and converts the result back.
 * RetargetCameraForMode filters out the modes that do not retarget. RetargetAndMakeSymmetric first
 * tries a distortion-only build, and repeats the full build only when MakeSymmetric would keep the
 * frustum.
 */
#include "export/RetargetCamera.h"

#include "log/Log.h"
#include "optics/ZuCameraModelWrapper.h"
#include "take/Context.h"

#include <memory>
#include <optional>

namespace zu::dlvo::exporter
{
namespace
{

using take::RetargetMode;

bool IsRetargetingMode(uint8_t mode)
{
    // Only these three modes retarget. Every other value makes the callers leave the camera as it
    // came.
    return mode == static_cast<uint8_t>(RetargetMode::ContextValues) ||
           mode == static_cast<uint8_t>(RetargetMode::FirstSampleArea) ||
           mode == static_cast<uint8_t>(RetargetMode::SecondSampleArea);
}

// The target area in millimetres, as handed to the wrapper.
struct SensorTarget
{
    Eigen::Vector2d sizeMm;
    Eigen::Vector2d offsetMm;
};

SensorTarget TargetOfMode(const utility::geometry::Camera& camera, uint8_t mode,
                          const Eigen::Vector2d& sensorSizeMm, const Eigen::Vector2d& filmOffsetMm)
{
    const auto& optical = camera.optical;
    // The two area modes read targets stored on the camera itself and ignore the given size and
    // offset. Every other mode that reaches this function uses the arguments.
    if (mode == static_cast<uint8_t>(RetargetMode::FirstSampleArea))
    {
        return {{optical.retargetSensorSizeA[0], optical.retargetSensorSizeA[1]},
                {optical.retargetFilmOffsetA[0], optical.retargetFilmOffsetA[1]}};
    }
    if (mode == static_cast<uint8_t>(RetargetMode::SecondSampleArea))
    {
        return {{optical.retargetSensorSizeB[0], optical.retargetSensorSizeB[1]},
                {optical.retargetFilmOffsetB[0], optical.retargetFilmOffsetB[1]}};
    }
    return {sensorSizeMm, filmOffsetMm};
}

using WrapperFactory = std::unique_ptr<ZuCameraModelWrapper> (*)(const utility::geometry::Camera&);

std::optional<utility::geometry::Camera> RetargetWith(WrapperFactory create,
                                                      const utility::geometry::Camera& camera, uint8_t mode,
                                                      const Eigen::Vector2d& sensorSizeMm,
                                                      const Eigen::Vector2d& filmOffsetMm)
{
    const std::unique_ptr<ZuCameraModelWrapper> wrapper = create(camera);
    // A failed build ends the retarget of this camera only. RetargetAndMakeSymmetric then falls
    // back to the input camera.
    if (!wrapper)
    {
        log::Log(log::Level::Error, "ZuCameraRetargetView",
                 "Failed to create camera model from camera, cannot continue retargeting.");
        return std::nullopt;
    }
    const SensorTarget target = TargetOfMode(camera, mode, sensorSizeMm, filmOffsetMm);
    // The pixel resolution stays that of the input camera; only the physical area and the offset
    // change.
    const Eigen::Vector2i& resolution = camera.modelParams.resolution;
    wrapper->UpdateSensorSizeOffsetResolution(target.sizeMm, target.offsetMm, resolution.x(), resolution.y());
    return wrapper->ToCamera();
}

// MakeSymmetric replaces the frustum (the only value of the camera that the undistortion side gives)
// when the camera has a sensor and a positive focal length; otherwise it keeps the frustum or measures
// the focal length on it.
bool FrustumIsReplaced(const utility::geometry::Camera& camera)
{
    const double width = camera.optical.sensorSizeInMM[0];
    // Since width is already positive, the product test comes down to parameters[0] > 0. A width
    // of 36 with parameter 0 gives 0, and the frustum is kept.
    return width > 0.0 && camera.optical.sensorSizeInMM[1] > 0.0 &&
           width * camera.modelParams.parameters[0] > 0.0;
}

} // namespace

std::optional<utility::geometry::Camera> RetargetCamera(const utility::geometry::Camera& camera, uint8_t mode,
                                                        const Eigen::Vector2d& sensorSizeMm,
                                                        const Eigen::Vector2d& filmOffsetMm)
{
    return RetargetWith(ZuCameraModelWrapper::CreateFromCamera, camera, mode, sensorSizeMm, filmOffsetMm);
}

std::optional<utility::geometry::Camera> RetargetCameraForMode(const utility::geometry::Camera& camera,
                                                               uint8_t mode,
                                                               const Eigen::Vector2d& sensorSizeMm,
                                                               const Eigen::Vector2d& filmOffsetMm)
{
    if (!IsRetargetingMode(mode))
    {
        return std::nullopt;
    }
    return RetargetCamera(camera, mode, sensorSizeMm, filmOffsetMm);
}

// The reciprocal fit is most of a retarget's cost, and none of its results survive MakeSymmetric: the
// retarget runs without it, and again with it only for a camera whose frustum MakeSymmetric keeps.
utility::geometry::Camera RetargetAndMakeSymmetric(const utility::geometry::Camera& camera, uint8_t mode,
                                                   const Eigen::Vector2d& sensorSizeMm,
                                                   const Eigen::Vector2d& filmOffsetMm)
{
    std::optional<utility::geometry::Camera> retargeted;
    if (IsRetargetingMode(mode))
    {
        // If this build fails, retargeted stays empty and no full build is tried.
        retargeted = RetargetWith(ZuCameraModelWrapper::CreateFromCameraDistortionOnly, camera, mode,
                                  sensorSizeMm, filmOffsetMm);
        if (retargeted && !FrustumIsReplaced(*retargeted))
        {
            // The full build starts again from the input camera, not from the partial result. If
            // it fails, retargeted becomes empty.
            retargeted = RetargetCamera(camera, mode, sensorSizeMm, filmOffsetMm);
        }
    }
    // Modes that do not retarget and failed builds both end up with the input camera here, so a
    // camera is always returned.
    utility::geometry::Camera result = retargeted.value_or(camera);
    result.MakeSymmetric();
    return result;
}

} // namespace zu::dlvo::exporter
