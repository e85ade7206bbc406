/*
 * Copies a camera model's state into an optical-parameters record, converting its metre sizes to
 * millimetres. One form flag chooses between the stored and the effective sizes and offsets,
 * except for the reference size.
 */
#include "optics/OpticalRecordWriting.h"

#include "ZuCameraModel.h"

#include <cstdint>

namespace zu::optics
{
namespace
{

constexpr double kMetresToMm = 1000.0;
constexpr int kRecordParameterCount = 16;

// Overloads for the record's double and float arrays. Example: 0.036 m becomes 36.0 mm.
void WriteSize(const Eigen::Vector2d& metres, double (&out)[2])
{
    out[0] = kMetresToMm * metres.x();
    out[1] = kMetresToMm * metres.y();
}

void WriteSize(const Eigen::Vector2d& metres, float (&out)[2])
{
    // The product is formed in double and narrowed only at the end.
    out[0] = static_cast<float>(kMetresToMm * metres.x());
    out[1] = static_cast<float>(kMetresToMm * metres.y());
}

} // namespace

void WriteOpticalRecord(const ZuCameraModel& model, OpticalSizeForm form, OpticalParametersPacket& record)
{
    const bool effective = form == OpticalSizeForm::Effective;
    const Eigen::Vector2d fieldOfView = model.GetFieldOfView();
    record.horizontalFieldOfView = fieldOfView.x();
    record.verticalFieldOfView = fieldOfView.y();
    const Eigen::Vector2d centre = model.GetCentre();
    record.imageCenterX = centre.x();
    record.imageCenterY = centre.y();
    record.distortionType = model.GetDistortionType();

    // The effective form applies only to the sensor size and to the secondary and image areas with
    // their offsets.
    WriteSize(effective ? model.GetEffectiveSensorSize() : model.GetSensorSize(), record.sensorSize);
    const Eigen::Vector2i resolution = model.GetIntegerResolution();
    // The resolution is stored unsigned, so a negative component would wrap to a large value.
    record.resolution[0] = static_cast<uint32_t>(resolution.x());
    record.resolution[1] = static_cast<uint32_t>(resolution.y());
    WriteSize(effective ? model.GetEffectiveSecondaryAreaSize() : model.GetSecondaryAreaSize(),
              record.retargetSensorSizeA);
    WriteSize(effective ? model.GetEffectiveSecondaryAreaOffset() : model.GetSecondaryAreaOffset(),
              record.retargetFilmOffsetA);
    WriteSize(effective ? model.GetEffectiveImageAreaSize() : model.GetImageAreaSize(),
              record.retargetSensorSizeB);
    WriteSize(effective ? model.GetEffectiveImageAreaOffset() : model.GetImageAreaOffset(),
              record.retargetFilmOffsetB);
    // The reference size has no effective form and is written as stored in both forms.
    WriteSize(model.GetReferenceSensorSize(), record.sixthSizePair);

    // Top takes the window's minimum y and bottom its maximum, so top is the smaller value.
    record.frustumTop = model.GetWindowMin().y();
    record.frustumBottom = model.GetWindowMax().y();
    record.frustumLeft = model.GetWindowMin().x();
    record.frustumRight = model.GetWindowMax().x();
    // At most this many parameters are copied into the record's parameter array.
    model.CopyParameters(record.parameters, kRecordParameterCount);
}

} // namespace zu::optics
