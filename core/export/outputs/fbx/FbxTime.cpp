/*
 * Converts frame numbers into tick counts for a given time mode. Each mode maps to an exact rate
 * numerator/denominator in frames per second, and custom rates are turned into a ratio first.
 * Whole frame numbers go through 128-bit integer arithmetic and fractional ones through long
 * double, and both results are clamped to the int64 range. A NaN frame or a non-positive rate
 * gives zero ticks.
 */
#include "export/outputs/fbx/FbxTime.h"

#include <cmath>
#include <limits>

namespace zu::dlvo::exporter::fbx
{
namespace
{

constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinTicks = std::numeric_limits<int64_t>::min();

// Clamps a 128-bit result to the int64 range.
int64_t Saturate(__int128 value)
{
    if (value > kMaxTicks)
    {
        return kMaxTicks;
    }
    if (value < kMinTicks)
    {
        return kMinTicks;
    }
    return static_cast<int64_t>(value);
}

// NaN gives 0, values beyond either end clamp to that end, and anything else rounds to the nearest
// integer.
int64_t Saturate(long double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= static_cast<long double>(kMaxTicks))
    {
        return kMaxTicks;
    }
    if (value <= static_cast<long double>(kMinTicks))
    {
        return kMinTicks;
    }
    return static_cast<int64_t>(std::llround(value));
}

// numerator / denominator rounded to the nearest integer, halves away from zero; denominator > 0.
__int128 DivideRounded(__int128 numerator, __int128 denominator)
{
    // Example: 7/2 gives (7 + 1) / 2 = 4, and -7/2 gives -((7 + 1) / 2) = -4, so halves round away
    // from zero on both signs.
    const __int128 half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

// Whole frames counted exactly: frames * ticks/s * denominator / numerator with 128-bit products. A frame
// count below 2^63 times the tick rate and a four-digit denominator stays far inside 128 bits.
int64_t TicksOfWholeFrames(int64_t frames, FrameRateRatio rate)
{
    const __int128 scaled = static_cast<__int128>(frames) * kTicksPerSecond * rate.denominator;
    return Saturate(DivideRounded(scaled, rate.numerator));
}

// A NaN frame, or a rate with zero or negative parts (such as the {0, 1} returned for Custom or
// for an invalid custom rate), gives 0 ticks.
int64_t TicksOfFrames(double frame, FrameRateRatio rate)
{
    if (std::isnan(frame) || rate.numerator <= 0 || rate.denominator <= 0)
    {
        return 0;
    }
    constexpr double kTwoTo63 = 9223372036854775808.0;
    // A whole frame with magnitude below 2^63 fits in int64, so the exact integer path can take
    // it.
    if (frame == std::trunc(frame) && std::fabs(frame) < kTwoTo63)
    {
        return TicksOfWholeFrames(static_cast<int64_t>(frame), rate);
    }
    // Fractional frames go through long double; the result is rounded once, in Saturate.
    const long double ticks = static_cast<long double>(frame) * kTicksPerSecond * rate.denominator /
                              static_cast<long double>(rate.numerator);
    return Saturate(ticks);
}

// A custom rate is kept exact when it is a whole number, else as a millionth fraction.
FrameRateRatio RatioOfCustomRate(double rate)
{
    if (!(rate > 0.0) || !std::isfinite(rate) || rate > 1e12)
    {
        return {0, 1};
    }
    if (rate == std::trunc(rate))
    {
        return {static_cast<int64_t>(rate), 1};
    }
    return {static_cast<int64_t>(std::llround(rate * 1e6)), 1000000};
}

} // namespace

// Default counts as 30 frames per second. Custom has no fixed rate and returns {0, 1}, as does any
// value outside the switch.
FrameRateRatio FrameRateOfMode(TimeMode mode)
{
    switch (mode)
    {
    case TimeMode::Default:
        return {30, 1};
    case TimeMode::Frames120:
        return {120, 1};
    case TimeMode::Frames100:
        return {100, 1};
    case TimeMode::Frames60:
        return {60, 1};
    case TimeMode::Frames50:
        return {50, 1};
    case TimeMode::Frames48:
        return {48, 1};
    case TimeMode::Frames30:
    case TimeMode::Frames30Drop:
        return {30, 1};
    case TimeMode::NtscDropFrame:
    case TimeMode::NtscFullFrame:
        return {30000, 1001};
    case TimeMode::Pal:
        return {25, 1};
    case TimeMode::Frames24:
        return {24, 1};
    case TimeMode::Frames1000:
        return {1000, 1};
    case TimeMode::FilmFullFrame:
        return {24000, 1001};
    case TimeMode::Custom:
        return {0, 1};
    case TimeMode::Frames96:
        return {96, 1};
    case TimeMode::Frames72:
        return {72, 1};
    case TimeMode::Frames59_94:
        return {60000, 1001};
    case TimeMode::Frames119_88:
        return {120000, 1001};
    }
    return {0, 1};
}

// Custom returns the caller's rate unchanged. Other modes divide the ratio, so NtscFullFrame gives
// 30000/1001, about 29.97.
double FrameRateAsDouble(TimeMode mode, double customRate)
{
    if (mode == TimeMode::Custom)
    {
        return customRate;
    }
    const FrameRateRatio rate = FrameRateOfMode(mode);
    return static_cast<double>(rate.numerator) / static_cast<double>(rate.denominator);
}

// Custom mode uses the converted custom rate and every other mode uses its fixed ratio. The stored
// ticks come from TicksOfFrames, including its zero result for invalid input.
void FbxTime::SetFramePrecise(double frame, TimeMode mode, double customRate)
{
    const FrameRateRatio rate =
        mode == TimeMode::Custom ? RatioOfCustomRate(customRate) : FrameRateOfMode(mode);
    ticks_ = TicksOfFrames(frame, rate);
}

} // namespace zu::dlvo::exporter::fbx
