// The camera-model factory's wrapping half: models from the lens-model module put into the optics
// layer's wrapper. It lives here so that the module never includes the layer above it.
#include "CameraModelFactory.h"

#include "log/Log.h"
#include "optics/ZuCameraModelWrapper.h"

#include <utility>

using zu::utility::geometry::ZuCameraModelParams;

namespace
{

void LogError(const std::string& message)
{
    zu::log::Log(zu::log::Level::Error, "CameraModelFactory", message);
}

} // namespace

std::unique_ptr<ZuCameraModelWrapper> CameraModelFactory::CreateWrapper(const ZuCameraModelParams& params)
{
    auto wrapper = std::make_unique<ZuCameraModelWrapper>(Create(params));
    if (!wrapper->IsValid())
    {
        LogError("Cannot create a valid camera model wrapper.");
        return nullptr;
    }
    wrapper->SetFromParams(params);
    return wrapper;
}

std::unique_ptr<ZuCameraModelWrapper>
CameraModelFactory::CreateWrapperFromPackets(const ZuDataStreamOpticalParameters& optical,
                                             const ZuDataStreamCamTrack& tracking)
{
    return CreateWrapper(zu::utility::geometry::MakeCameraModelParams(optical, tracking));
}

std::unique_ptr<ZuCameraModelWrapper>
CameraModelFactory::CreateUnseededWrapper(const ZuCameraModelParams& params)
{
    return std::make_unique<ZuCameraModelWrapper>(Create(params));
}

std::unique_ptr<ZuCameraModelWrapper> CameraModelFactory::WrapModel(std::shared_ptr<ZuCameraModel>&& model)
{
    return std::make_unique<ZuCameraModelWrapper>(std::move(model));
}

std::unique_ptr<ZuCameraModelWrapper>
CameraModelFactory::CreateRetargetedWrapper(const ZuCameraModelWrapper& wrapper,
                                            const Eigen::Vector2d& sensorSizeMm,
                                            const Eigen::Vector2d& offsetMm, int resolutionX, int resolutionY)
{
    if (!wrapper.IsValid() || wrapper.GetDistortionType() == ZuDistortionType::None)
    {
        return nullptr;
    }
    std::unique_ptr<ZuCameraModelWrapper> clone = wrapper.Clone();
    clone->UpdateSensorSizeOffsetResolution(sensorSizeMm, offsetMm, resolutionX, resolutionY);
    return clone;
}
