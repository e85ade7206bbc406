#pragma once

#include "geometry/ZuCameraModelParams.h"

#include "ZuCameraModel.h"

#include <Eigen/Core>

#include <memory>

class ZuCameraModelWrapper;
class ZuDataStreamCamTrack;
class ZuDataStreamOpticalParameters;

// Wraps the lens models that the lens-model module's CameraModelFactory builds. It lives beside the
// wrapper, so that the module never names the layer above it. Failures are logged at ERROR under
// "CameraModelFactory" (the factory's own context, so one failing build reads as one story) and answered
// with a null result; nothing is reported as an error record.
class CameraModelWrapperFactory
{
public:
    // A wrapper seeded from the record, or null.
    static std::unique_ptr<ZuCameraModelWrapper>
    CreateWrapper(const zu::utility::geometry::ZuCameraModelParams& params);
    static std::unique_ptr<ZuCameraModelWrapper>
    CreateWrapperFromPackets(const ZuDataStreamOpticalParameters& optical,
                             const ZuDataStreamCamTrack& tracking);
    // Neither seeded nor checked: the model may be empty.
    static std::unique_ptr<ZuCameraModelWrapper>
    CreateUnseededWrapper(const zu::utility::geometry::ZuCameraModelParams& params);
    static std::unique_ptr<ZuCameraModelWrapper> WrapModel(std::shared_ptr<ZuCameraModel>&& model);
    // A retargeted clone; the given wrapper stays as it is. Null for a wrapper of type -1.
    static std::unique_ptr<ZuCameraModelWrapper> CreateRetargetedWrapper(const ZuCameraModelWrapper& wrapper,
                                                                         const Eigen::Vector2d& sensorSizeMm,
                                                                         const Eigen::Vector2d& offsetMm,
                                                                         int resolutionX, int resolutionY);
};
