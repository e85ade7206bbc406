/*
 * Reads a camera prim's eleven attributes at times in ascending order. The constructor looks up
 * each name once and places each track's iterator at its first sample. CameraAt then reads the
 * tracks in kNames order through ValueAt, which only moves an iterator forward. A missing
 * attribute, a missing value or a value of another type leaves the CameraValue default in place.
 */
#include "CameraSampleCursor.h"

#include <string_view>

namespace zu::usd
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
        // tracks_[i] belongs to kNames[i]; when the attribute is absent, next stays unset and
        // ValueAt returns before using it.
        tracks_[i].attribute = prim.FindAttribute(kNames[i]);
        if (tracks_[i].attribute)
            tracks_[i].next = tracks_[i].attribute->timeSamples.begin();
    }
}

const Value* CameraSampleCursor::ValueAt(Track& track, double time) const
{
    if (!track.attribute)
        return nullptr;
    const auto& samples = track.attribute->timeSamples;
    if (samples.empty())
        return track.attribute->defaultValue ? &*track.attribute->defaultValue : nullptr;
    // Where upper_bound (time) would land: times only grow, so the walk goes on from the last place.
    while (track.next != samples.end() && !(time < track.next->first))
        ++track.next;
    // A time before the first sample holds that first sample's value.
    if (track.next == samples.begin())
        return &track.next->second;
    return &std::prev(track.next)->second;
}

template <typename T>
void CameraSampleCursor::Read(Track& track, double time, T& target) const
{
    if (const Value* value = ValueAt(track, time))
        if (const T* typed = std::get_if<T>(value))
            target = *typed;
}

CameraValue CameraSampleCursor::CameraAt(double time)
{
    CameraValue camera;
    Matrix4dValue transform = camera.transform.ToValue();
    // Starts from the default transform so that a missing or mistyped value keeps it.
    Read(tracks_[0], time, transform);
    camera.transform = Matrix4d::FromValue(transform);

    Token projection{"perspective"};
    Read(tracks_[1], time, projection);
    // Any token but "orthographic", a missing one included, gives perspective.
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

} // namespace zu::usd
