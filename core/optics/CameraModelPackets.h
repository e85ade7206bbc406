#pragma once

#include "geometry/Camera.h"
#include "geometry/ZuCameraModelParams.h"

class ZuCameraModelWrapper;
class ZuDataStreamCamTrack;
class ZuDataStreamOpticalParameters;

namespace zu::utility::geometry
{

// The parameter record of an optical-parameters and a tracking packet; millimetres become metres.
ZuCameraModelParams MakeCameraModelParams(const ZuDataStreamOpticalParameters& optical,
                                          const ZuDataStreamCamTrack& tracking);

// A whole camera sample from the same two packets.
Camera MakeCamera(const ZuDataStreamCamTrack& tracking, const ZuDataStreamOpticalParameters& optical);

} // namespace zu::utility::geometry

namespace zu::optics
{

// The wrapper's model into the packet's record, with the stored sizes. A zero image height gives an
// aspect ratio of -1, logged at ERROR under "CameraModelFactory".
void WriteOpticalParameters(const ZuCameraModelWrapper& wrapper, ZuDataStreamOpticalParameters& packet);

} // namespace zu::optics
