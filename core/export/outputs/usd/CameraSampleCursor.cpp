/*
 * Reads a camera prim's eleven attributes at rising times, keeping one cursor per attribute. The
 * constructor looks up each attribute once by name and stores it in the slot of the same index;
 * CameraAt reads each slot into the matching CameraValue field. Read only ever advances a slot's
 * sample index, so a run of ascending times costs one pass over each attribute's samples.
 */
#include "export/outputs/usd/CameraSchema.h"

#include <string_view>

namespace zu::dlvo::exporter::usd
{

namespace
{

// In the order CameraAt reads them.
constexpr std::array<std::string_view, 11> kNames = {"xformOp:transform",
                                                     "projection",
                                                     "horizontalAperture",
                                                     "verticalAperture",
                                                     "horizontalApertureOffset",
                                                     "verticalApertureOffset",
                                                     "focalLength",
                                                     "clippingRange",
                                                     "clippingPlanes",
                                                     "fStop",
                                                     "focusDistance"};

} // namespace

CameraSampleCursor::CameraSampleCursor(const PrimSpec& prim)
{
    for (std::size_t i = 0; i < kTrackCount; ++i)
    {
        // A missing attribute stays null, and Read then leaves that field's default untouched.
        tracks_[i].attribute = prim.FindAttribute(kNames[i]);
    }
}

template <typename T>
void CameraSampleCursor::Read(Track& track, double time, T& target) const
{
    if (!track.attribute)
    {
        return;
    }
    const auto& samples = track.attribute->timeSamples;
    const T* value = nullptr;
    if (samples.empty())
    {
        const auto& fallback = track.attribute->defaultValue;
        value = fallback ? std::get_if<T>(&*fallback) : nullptr;
    }
    else
    {
        // Where upper_bound (time) would land: times only grow, so the walk goes on from the last place.
        const std::span<const double> times = samples.Times();
        // Stops at the first sample time greater than time. With times 1, 2, 3 and time 2, next
        // becomes 2 and sample 1 (time 2) is read; with time 0.5, next stays 0 and the first
        // sample is read.
        while (track.next != times.size() && !(time < times[track.next]))
        {
            ++track.next;
        }
        value = samples.Find<T>(track.next == 0 ? 0 : track.next - 1);
    }
    if (value)
    {
        target = *value;
    }
}

CameraValue CameraSampleCursor::CameraAt(double time)
{
    CameraValue camera;
    Matrix4dValue transform = camera.transform.ToValue();
    Read(tracks_[0], time, transform);
    camera.transform = Matrix4d::FromValue(transform);

    // The projection defaults to perspective, and any token other than "orthographic" also maps to
    // perspective.
    Token projection{"perspective"};
    Read(tracks_[1], time, projection);
    camera.projection = projection.text == "orthographic" ? CameraValue::Projection::Orthographic
                                                          : CameraValue::Projection::Perspective;
    Read(tracks_[2], time, camera.horizontalAperture);
    Read(tracks_[3], time, camera.verticalAperture);
    Read(tracks_[4], time, camera.horizontalApertureOffset);
    Read(tracks_[5], time, camera.verticalApertureOffset);
    Read(tracks_[6], time, camera.focalLength);
    Read(tracks_[7], time, camera.clippingRange);
    Read(tracks_[8], time, camera.clippingPlanes);
    Read(tracks_[9], time, camera.fStop);
    Read(tracks_[10], time, camera.focusDistance);
    return camera;
}

} // namespace zu::dlvo::exporter::usd
