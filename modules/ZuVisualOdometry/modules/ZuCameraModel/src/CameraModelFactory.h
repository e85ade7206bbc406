#pragma once

#include "geometry/Camera.h"
#include "geometry/ZuCameraModelParams.h"

#include "ZuCameraModel.h"

#include <Eigen/Core>

#include <memory>

class ZuCameraModelWrapper;
class ZuDataStreamCamTrack;
class ZuDataStreamOpticalParameters;

// Builds lens models from recorded parameter records and wraps them. Failures are logged at ERROR
// under "CameraModelFactory" and answered with an empty or null result; nothing is reported as an
// error record.
class CameraModelFactory
{
public:
    // The record's parameter block holds this many values; larger classes are refused.
    static constexpr int kMaxParameterCount = 16;

    // T built from the record's identifiers and resolution; empty, after logging, when its parameters
    // do not fit the record. Instantiated for the thirteen catalogue classes.
    template <class T>
    static std::shared_ptr<ZuCameraModel>
    CreateModel(const zu::utility::geometry::ZuCameraModelParams& params);

    // The catalogue class of the record's distortion type; empty when there is none or it is refused.
    static std::shared_ptr<ZuCameraModel> Create(const zu::utility::geometry::ZuCameraModelParams& params);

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

    // The wrapper's model into the packet's record, with the stored sizes.
    static void WriteOpticalParameters(const ZuCameraModelWrapper& wrapper,
                                       ZuDataStreamOpticalParameters& packet);
};

namespace zu::utility::geometry
{

// The parameter record of an optical-parameters and a tracking packet; millimetres become metres.
ZuCameraModelParams MakeCameraModelParams(const ZuDataStreamOpticalParameters& optical,
                                          const ZuDataStreamCamTrack& tracking);

// A whole camera sample from the same two packets.
Camera MakeCamera(const ZuDataStreamCamTrack& tracking, const ZuDataStreamOpticalParameters& optical);

} // namespace zu::utility::geometry
