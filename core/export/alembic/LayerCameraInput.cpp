/*
 * Turns a USD layer's camera prim into the keyed input of the Alembic camera archive. The first
 * root prim typed "Camera" is read at every time at which any of its attributes has a sample. This
 * gives one key per distinct time, in ascending order. The layer's frame rate, time range and up
 * axis are copied across as they are.
 */
#include "LayerCameraInput.h"

#include "export/usd/CameraSchema.h"

#include <set>

namespace zu::dlvo::alembic
{

namespace
{

// Used when the layer authors no frame rate.
constexpr double kUsdDefaultFramesPerSecond = 24.0;

const usd::PrimSpec* FindCameraPrim(const usd::Layer& layer)
{
    for (const auto& prim : layer.rootPrims)
    {
        if (prim.GetTypeName() == "Camera")
        {
            return &prim;
        }
    }
    return nullptr;
}

std::set<double> SampleTimes(const usd::PrimSpec& prim)
{
    // A set merges times that several attributes share and keeps them sorted, so two attributes
    // sampled at 1 and 2 give two keys, not four.
    std::set<double> times;
    for (const auto& attribute : prim.GetAttributes())
    {
        for (const auto& sample : attribute.timeSamples)
        {
            times.insert(sample.first);
        }
    }
    return times;
}

CameraArchiveKey KeyFromCamera(const usd::CameraValue& camera, double timeCode)
{
    CameraArchiveKey key;
    key.timeCode = timeCode;
    key.transform = camera.transform.ToValue();
    key.focalLength = camera.focalLength;
    key.horizontalAperture = camera.horizontalAperture;
    key.verticalAperture = camera.verticalAperture;
    key.horizontalApertureOffset = camera.horizontalApertureOffset;
    key.verticalApertureOffset = camera.verticalApertureOffset;
    key.nearClippingPlane = camera.clippingRange[0];
    key.farClippingPlane = camera.clippingRange[1];
    key.fStop = camera.fStop;
    key.focusDistance = camera.focusDistance;
    // Any projection other than orthographic is written as perspective.
    key.projection =
        camera.projection == usd::CameraValue::Projection::Orthographic ? "orthographic" : "perspective";
    return key;
}

} // namespace

std::optional<CameraArchiveInput> CameraArchiveInputFromLayer(const usd::Layer& layer)
{
    const usd::PrimSpec* found = FindCameraPrim(layer);
    if (!found)
    {
        return std::nullopt;
    }
    // The schema authors as well as reads, so it works on a copy of the prim.
    usd::PrimSpec prim = *found;
    const usd::CameraSchema schema(prim);

    CameraArchiveInput input;
    input.cameraName = prim.GetName();
    input.framesPerSecond = layer.framesPerSecond.value_or(kUsdDefaultFramesPerSecond);
    input.startTimeCode = layer.startTimeCode;
    input.endTimeCode = layer.endTimeCode;
    input.upAxis = layer.upAxis;
    // A camera without time samples gives an input with no keys, not a failure.
    for (const double time : SampleTimes(prim))
    {
        input.keys.push_back(KeyFromCamera(schema.GetCamera(time), time));
    }
    return input;
}

} // namespace zu::dlvo::alembic
