#pragma once

#include "export/outputs/usd/CameraValue.h"
#include "export/outputs/usd/UsdPrimSpec.h"

#include <array>
#include <cstddef>

namespace zu::dlvo::exporter::usd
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
        // The index of the first sample after the last time asked for.
        std::size_t next = 0;
    };
    static constexpr std::size_t kTrackCount = 11;

    // Sets `target` to the attribute's value at `time` when that is a T (its sample there, else the last
    // one before, else its first one, else its default).
    template <typename T>
    void Read(Track& track, double time, T& target) const;

    std::array<Track, kTrackCount> tracks_;
};

} // namespace zu::dlvo::exporter::usd
