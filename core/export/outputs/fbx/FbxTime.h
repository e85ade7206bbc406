#pragma once

#include <compare>
#include <cstdint>

namespace zu::dlvo::exporter::fbx
{

// Ticks of the file's time axis per second.
inline constexpr int64_t kTicksPerSecond = 46186158000;

// The time modes of the file format, in the order of their stored values.
enum class TimeMode : int
{
    Default = 0,
    Frames120 = 1,
    Frames100 = 2,
    Frames60 = 3,
    Frames50 = 4,
    Frames48 = 5,
    Frames30 = 6,
    Frames30Drop = 7,
    NtscDropFrame = 8,
    NtscFullFrame = 9,
    Pal = 10,
    Frames24 = 11,
    Frames1000 = 12,
    FilmFullFrame = 13,
    Custom = 14,
    Frames96 = 15,
    Frames72 = 16,
    Frames59_94 = 17,
    Frames119_88 = 18,
};

// A frame rate as an exact fraction, so that 24000/1001 keys land on whole ticks where they can.
struct FrameRateRatio
{
    int64_t numerator = 0;
    int64_t denominator = 1;
};

// The exact rate of a fixed mode. Default counts as 30 frames per second; Custom has no rate of its own
// and gives 0/1.
FrameRateRatio FrameRateOfMode(TimeMode mode);

// The rate of a mode as a double; the custom rate for Custom.
double FrameRateAsDouble(TimeMode mode, double customRate);

// A point on the time axis in ticks.
class FbxTime
{
public:
    FbxTime() = default;
    explicit FbxTime(int64_t ticks) : ticks_(ticks) {}

    // Frame number (fractions allowed) at the mode's rate, or at customRate for Custom. Rounds to the
    // nearest tick; results beyond the int64 range saturate, and a frame or rate that is NaN, or a custom
    // rate that is not positive, gives 0.
    void SetFramePrecise(double frame, TimeMode mode, double customRate = 0.0);

    int64_t Ticks() const { return ticks_; }
    double Seconds() const { return static_cast<double>(ticks_) / static_cast<double>(kTicksPerSecond); }

    friend bool operator==(const FbxTime&, const FbxTime&) = default;
    friend auto operator<=>(const FbxTime&, const FbxTime&) = default;

private:
    int64_t ticks_ = 0;
};

} // namespace zu::dlvo::exporter::fbx
