#pragma once

#include "geometry/ZuCameraModelParams.h"

#include "ZuCameraModel.h"

#include <memory>

// Builds lens models from recorded parameter records. Failures are logged at ERROR under
// "CameraModelFactory" and answered with an empty result; nothing is reported as an error record.
// Wrapping the models is left to the layer that uses them.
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
};
