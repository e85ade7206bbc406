#include "time/FrameArithmetic.h"

#include <cmath>

namespace zu::time::detail
{

namespace
{
constexpr double kTwoToThe64 = 18446744073709551616.0;
constexpr uint64_t kMinutesPerDropCycle = 10;
} // namespace

uint64_t NominalRate(double rate)
{
    const double ceiling = std::ceil(rate);
    if (!(ceiling >= 0.0 && ceiling < kTwoToThe64))
    {
        return 0;
    }
    return static_cast<uint64_t>(ceiling);
}

uint64_t DroppedLabelsPerMinute(uint64_t nominalRate)
{
    return nominalRate <= 30 ? 2 : 4;
}

uint64_t MillisecondsPerFrame(uint64_t nominalRate, bool interlaced)
{
    if (nominalRate == 0)
    {
        return 0;
    }
    const uint64_t perFrame = 1000 / nominalRate;
    return interlaced ? perFrame >> 1 : perFrame;
}

uint64_t AddDroppedLabels(uint64_t frameCount, uint64_t nominalRate)
{
    const uint64_t framesPerMinute = nominalRate * 60;
    const uint64_t dropped = DroppedLabelsPerMinute(nominalRate);
    if (framesPerMinute == 0)
    {
        return frameCount;
    }

    // Every tenth minute keeps its labels, so ten minutes hold a fixed number of frames.
    // Whole ten-minute cycles are taken at once; walking minute by minute would take
    // forever for counts near the top of the range.
    const uint64_t framesPerCycle =
        kMinutesPerDropCycle * framesPerMinute - (kMinutesPerDropCycle - 1) * dropped;
    const uint64_t cycles = frameCount / framesPerCycle;
    uint64_t rest = frameCount - cycles * framesPerCycle;
    uint64_t total = cycles * kMinutesPerDropCycle * framesPerMinute;

    // The minutes of the last, partial cycle: each one past the cycle's first gets its
    // skipped labels back.
    for (uint64_t minute = 1; rest >= framesPerMinute; ++minute)
    {
        rest -= framesPerMinute;
        if (minute % kMinutesPerDropCycle != 0)
        {
            rest += dropped;
        }
        total += framesPerMinute;
    }
    return total + rest;
}

} // namespace zu::time::detail
