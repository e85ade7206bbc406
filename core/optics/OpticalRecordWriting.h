#pragma once

#include "io/packets/ZuDataStreamOpticalParameters.h"

class ZuCameraModel;

namespace zu::optics
{

// Which form of the model's sizes goes into a record: as stored, or with the squeeze applied.
enum class OpticalSizeForm
{
    Stored,
    Effective,
};

// Writes a model's state into an optical-parameters record in millimetres: field of view, image
// centre, type, sizes and offsets, resolution, window as frustum and the first 16 parameters. The
// aspect ratio is left to the caller, whose rules for a zero height differ. The reference size is
// always the stored one.
void WriteOpticalRecord(const ZuCameraModel& model, OpticalSizeForm form, OpticalParametersPacket& record);

} // namespace zu::optics
