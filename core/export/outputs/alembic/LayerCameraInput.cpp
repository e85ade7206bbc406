/*
 * Builds the Alembic writer's camera input from a USD layer. It takes the first root prim typed
 * "Camera", gathers the distinct ascending times at which any of its attributes has a sample,
 * reads the camera at each time through one CameraSampleCursor, and copies the schema values into
 * one CameraArchiveKey per time. The frame rate, time codes and up axis are copied from the layer,
 * with the frame rate falling back to 24.
 */
#include "export/outputs/alembic/CameraArchive.h"

#include "export/outputs/usd/CameraSchema.h"

#include <algorithm>
#include <vector>

namespace zu::dlvo::exporter::alembic
{

namespace
{

constexpr double kUsdDefaultFramesPerSecond = 24.0;

const usd::PrimSpec* FindCameraPrim(const usd::Layer& layer)
{
    for (const auto& prim : layer.rootPrims)
    {
        // Only root prims are searched, and the type name must match exactly, so a camera nested
        // under another prim is not found.
        if (prim.GetTypeName() == "Camera")
        {
            return &prim;
        }
    }
    return nullptr;
}

// Every time any attribute has a sample at, ascending, each once. A stable sort keeps the first of equal
// times met, as a set filled in the same order would.
std::vector<double> SampleTimes(const usd::PrimSpec& prim)
{
    std::vector<double> times;
    for (const auto& attribute : prim.GetAttributes())
    {
        // Example: attributes sampled at {1, 2} and at {2, 3} give 1, 2, 2, 3 before sorting and
        // removing repeats, and 1, 2, 3 after.
        const auto held = attribute.timeSamples.Times();
        times.insert(times.end(), held.begin(), held.end());
    }
    std::stable_sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end(),
                            [](double left, double right) { return !(left < right) && !(right < left); }),
                times.end());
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
    // The clipping range's first value is the near plane and its second value is the far plane.
    key.nearClippingPlane = camera.clippingRange[0];
    key.farClippingPlane = camera.clippingRange[1];
    key.fStop = camera.fStop;
    key.focusDistance = camera.focusDistance;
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
    const usd::PrimSpec& prim = *found;
    usd::CameraSampleCursor cursor(prim);

    CameraArchiveInput input;
    input.cameraName = prim.GetName();
    input.framesPerSecond = layer.framesPerSecond.value_or(kUsdDefaultFramesPerSecond);
    input.startTimeCode = layer.startTimeCode;
    input.endTimeCode = layer.endTimeCode;
    input.upAxis = layer.upAxis;
    // A camera without time samples still yields an input, with no keys.
    const std::vector<double> times = SampleTimes(prim);
    input.keys.reserve(times.size());
    for (const double time : times)
    {
        // The cursor is queried once per time, in ascending order.
        input.keys.push_back(KeyFromCamera(cursor.CameraAt(time), time));
    }
    return input;
}

} // namespace zu::dlvo::exporter::alembic
