/*
 * Builds camera-model wrappers around lens models from CameraModelFactory, either from a parameter
 * record or from an optical-parameters and tracking packet pair. CreateWrapper is the checked
 * path: an invalid model is logged and answered with null, and a valid one is seeded from the
 * record. The other entry points skip that check, wrap a model the caller already holds, or
 * retarget a clone of an existing wrapper.
 */
#include "optics/CameraModelWrapperFactory.h"

#include "CameraModelFactory.h"
#include "log/Log.h"
#include "optics/CameraModelPackets.h"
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

std::unique_ptr<ZuCameraModelWrapper>
CameraModelWrapperFactory::CreateWrapper(const ZuCameraModelParams& params)
{
    // The model is built and wrapped first; validity can only be asked of the wrapper, so an
    // invalid model is never seeded.
    auto wrapper = std::make_unique<ZuCameraModelWrapper>(CameraModelFactory::Create(params));
    if (!wrapper->IsValid())
    {
        LogError("Cannot create a valid camera model wrapper.");
        return nullptr;
    }
    // Seeding comes after the check, so it only ever runs on a valid model.
    wrapper->SetFromParams(params);
    return wrapper;
}

std::unique_ptr<ZuCameraModelWrapper>
CameraModelWrapperFactory::CreateWrapperFromPackets(const ZuDataStreamOpticalParameters& optical,
                                                    const ZuDataStreamCamTrack& tracking)
{
    // The packets' millimetre sizes become metres here, so CreateWrapper always sees a record in
    // metres.
    return CreateWrapper(zu::utility::geometry::MakeCameraModelParams(optical, tracking));
}

std::unique_ptr<ZuCameraModelWrapper>
CameraModelWrapperFactory::CreateUnseededWrapper(const ZuCameraModelParams& params)
{
    return std::make_unique<ZuCameraModelWrapper>(CameraModelFactory::Create(params));
}

std::unique_ptr<ZuCameraModelWrapper>
CameraModelWrapperFactory::WrapModel(std::shared_ptr<ZuCameraModel>&& model)
{
    return std::make_unique<ZuCameraModelWrapper>(std::move(model));
}

std::unique_ptr<ZuCameraModelWrapper> CameraModelWrapperFactory::CreateRetargetedWrapper(
    const ZuCameraModelWrapper& wrapper, const Eigen::Vector2d& sensorSizeMm, const Eigen::Vector2d& offsetMm,
    int resolutionX, int resolutionY)
{
    // Unlike CreateWrapper, this refusal is not logged.
    if (!wrapper.IsValid() || wrapper.GetDistortionType() == ZuDistortionType::None)
    {
        return nullptr;
    }
    // Only the clone is retargeted; the caller's wrapper keeps its sensor size, offset and
    // resolution.
    std::unique_ptr<ZuCameraModelWrapper> clone = wrapper.Clone();
    clone->UpdateSensorSizeOffsetResolution(sensorSizeMm, offsetMm, resolutionX, resolutionY);
    return clone;
}
