#pragma once

#include "CameraValue.h"
#include "UsdPrimSpec.h"

#include <array>
#include <cstddef>

namespace zu::usd
{

// Reads the camera of one prim at time after time, in ascending order: the same values as
// CameraSchema::GetCamera at each time, with each attribute found once and its samples walked forward
// instead of searched per time. The prim must not change while the cursor is used.
class CameraSampleCursor
{
public:
    explicit CameraSampleCursor(const PrimSpec& prim);

    // `time` must not be below the time of the previous call.
    CameraValue CameraAt(double time);

private:
    struct Track
    {
        const Attribute* attribute = nullptr;
        // The first sample after the last time asked for.
        TimeSamples::const_iterator next;
    };
    static constexpr std::size_t kTrackCount = 11;

    // The attribute's value at `time` (its sample there, else the last one before, else its first one,
    // else its default), or null.
    const Value* ValueAt(Track& track, double time) const;
    template <typename T>
    void Read(Track& track, double time, T& target) const;

    std::array<Track, kTrackCount> tracks_;
};

} // namespace zu::usd
