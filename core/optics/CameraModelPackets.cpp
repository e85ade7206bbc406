// Conversions between the data-stream packets and the lens-model parameter record; beside the wrapper, so
// that the lens-model module never includes the layers above it.
#include "optics/CameraModelPackets.h"

#include "io/packets/ZuDataStreamCamTrack.h"
#include "io/packets/ZuDataStreamOpticalParameters.h"
#include "log/Log.h"
#include "optics/OpticalRecordWriting.h"
#include "optics/ZuCameraModelWrapper.h"

#include <algorithm>

namespace zu::utility::geometry
{
namespace
{

// Indices into params.sizePairs; each index fixes which pair goes where.
enum SizePair
{
    SensorSize = 0,
    SecondaryAreaSize = 1,
    SecondaryAreaOffset = 2,
    ImageAreaSize = 3,
    ImageAreaOffset = 4,
    ReferenceSensorSize = 5,
};

// A recorded size of 0 or less means "as large as the sensor", per component.
double WithFallback(double valueMm, double sensorMm)
{
    // Millimetres become metres: 36 becomes 0.036. A value of 0 with a 24.89 mm sensor gives
    // 0.02489.
    return valueMm > 0.0 ? valueMm / 1000.0 : sensorMm / 1000.0;
}

Eigen::Vector2d SizeWithFallback(double widthMm, double heightMm, const double (&sensorMm)[2])
{
    // The fallback applies per component: width 0 and height 18 over a 36×24 sensor give (0.036,
    // 0.018).
    return {WithFallback(widthMm, sensorMm[0]), WithFallback(heightMm, sensorMm[1])};
}

// Offsets have no fallback; 0 stays 0.
Eigen::Vector2d OffsetInMetres(const float (&offsetMm)[2])
{
    return {static_cast<double>(offsetMm[0]) / 1000.0, static_cast<double>(offsetMm[1]) / 1000.0};
}

Transform MakeTransform(const TrackingPacket& tracking)
{
    Transform transform;
    std::copy_n(tracking.translation, 3, transform.translation);
    for (int row = 0; row < 3; ++row)
    {
        // Row-major: packet element 3*row+col goes to rotation[row][col].
        std::copy_n(tracking.rotation + 3 * row, 3, transform.rotation[row]);
    }
    return transform;
}

// The two overloads let one call take double or float pairs; float values are widened to double.
void CopyPair(const double (&from)[2], double (&to)[2])
{
    to[0] = from[0];
    to[1] = from[1];
}

void CopyPair(const float (&from)[2], double (&to)[2])
{
    to[0] = from[0];
    to[1] = from[1];
}

} // namespace

ZuCameraModelParams MakeCameraModelParams(const ZuDataStreamOpticalParameters& opticalPacket,
                                          const ZuDataStreamCamTrack& trackingPacket)
{
    const OpticalParametersPacket& optical = opticalPacket.GetData();
    const TrackingPacket& tracking = trackingPacket.GetData();
    ZuCameraModelParams params;
    params.distortionType = optical.distortionType;
    params.resolution =
        Eigen::Vector2i(static_cast<int>(optical.resolution[0]), static_cast<int>(optical.resolution[1]));
    // Nothing in the packets sets these two values; they start at zero.
    params.carriedValue1 = 0;
    params.carriedValue2 = 0;
    // The sensor size is converted without any fallback.
    params.sizePairs[SensorSize] =
        Eigen::Vector2d(optical.sensorSize[0] / 1000.0, optical.sensorSize[1] / 1000.0);
    // A comes from retargetSensorSizeA, B goes to the image area, and sixthSizePair becomes the
    // reference size, each falling back to the sensor size.
    params.sizePairs[SecondaryAreaSize] =
        SizeWithFallback(optical.retargetSensorSizeA[0], optical.retargetSensorSizeA[1], optical.sensorSize);
    params.sizePairs[SecondaryAreaOffset] = OffsetInMetres(optical.retargetFilmOffsetA);
    params.sizePairs[ImageAreaSize] =
        SizeWithFallback(optical.retargetSensorSizeB[0], optical.retargetSensorSizeB[1], optical.sensorSize);
    params.sizePairs[ImageAreaOffset] = OffsetInMetres(optical.retargetFilmOffsetB);
    params.sizePairs[ReferenceSensorSize] =
        SizeWithFallback(optical.sixthSizePair[0], optical.sixthSizePair[1], optical.sensorSize);
    // Exactly params.parameters.size() values are copied from the packet's array.
    std::copy_n(optical.parameters, params.parameters.size(), params.parameters.begin());
    // Each pair here puts the mapped value before the normalized one, in the order zoom, focus,
    // iris.
    params.lensValues = {tracking.zoomMapped,      tracking.zoomNormalized, tracking.focusMapped,
                         tracking.focusNormalized, tracking.irisMapped,     tracking.irisNormalized};
    params.transform = MakeTransform(tracking);
    return params;
}

// The argument order is the reverse of MakeCameraModelParams.
Camera MakeCamera(const ZuDataStreamCamTrack& trackingPacket,
                  const ZuDataStreamOpticalParameters& opticalPacket)
{
    const OpticalParametersPacket& optical = opticalPacket.GetData();
    const TrackingPacket& tracking = trackingPacket.GetData();
    Camera camera;
    camera.transform = MakeTransform(tracking);
    camera.optical.left = optical.frustumLeft;
    camera.optical.right = optical.frustumRight;
    camera.optical.top = optical.frustumTop;
    camera.optical.bottom = optical.frustumBottom;
    // These pairs stay in millimetres as recorded, with no conversion or fallback, unlike
    // modelParams.
    CopyPair(optical.sensorSize, camera.optical.sensorSizeInMM);
    CopyPair(optical.retargetSensorSizeA, camera.optical.retargetSensorSizeA);
    CopyPair(optical.retargetFilmOffsetA, camera.optical.retargetFilmOffsetA);
    CopyPair(optical.retargetSensorSizeB, camera.optical.retargetSensorSizeB);
    CopyPair(optical.retargetFilmOffsetB, camera.optical.retargetFilmOffsetB);
    camera.optical.projectionCenterInNDC[0] = optical.imageCenterX;
    camera.optical.projectionCenterInNDC[1] = optical.imageCenterY;
    // Here each pair puts the normalized value first, the reverse of lensValues.
    camera.lensEncoder.zoom = {tracking.zoomNormalized, tracking.zoomMapped};
    camera.lensEncoder.focus = {tracking.focusNormalized, tracking.focusMapped};
    camera.lensEncoder.iris = {tracking.irisNormalized, tracking.irisMapped};
    // Built from the same two packets, so the transform is computed a second time.
    camera.modelParams = MakeCameraModelParams(opticalPacket, trackingPacket);
    return camera;
}

} // namespace zu::utility::geometry

namespace zu::optics
{

void WriteOpticalParameters(const ZuCameraModelWrapper& wrapper, ZuDataStreamOpticalParameters& packet)
{
    const std::shared_ptr<ZuCameraModel> model = wrapper.GetModel();
    // Without a model the packet is left untouched.
    if (!model)
    {
        return;
    }
    OpticalParametersPacket& record = packet.GetData();
    WriteOpticalRecord(*model, OpticalSizeForm::Stored, record);
    const Eigen::Vector2d resolution = model->GetResolution();
    // A zero height has no ratio. The record is still written, its aspectRatio is set to -1 and
    // the case is logged.
    if (resolution.y() == 0.0)
    {
        zu::log::Log(zu::log::Level::Error, "CameraModelFactory",
                     "Image resolution Y was zero! Invalid aspect ratio.");
        record.aspectRatio = -1.0;
        return;
    }
    // For example, 1920×1080 gives about 1.778.
    record.aspectRatio = resolution.x() / resolution.y();
}

} // namespace zu::optics
