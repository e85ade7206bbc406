/*
 * Checks FbxTime's frame-to-tick conversion across time modes: exact NTSC fractions, rounding to
 * the nearest tick, saturation at the int64 limits and zero when no count can be made. It also
 * checks the frame rates the mode table gives.
 */
#include "export/outputs/fbx/FbxTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zu::dlvo::exporter::fbx
{
namespace
{

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// One conversion: a frame number in a mode, a custom rate (0 in every non-Custom case below) and
// the exact tick count SetFramePrecise must give.
struct TimeCase
{
    double frame;
    TimeMode mode;
    double customRate;
    int64_t ticks;
};

class FbxTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(FbxTimeTest, FrameGivesExactTicks)
{
    const TimeCase& c = GetParam();
    FbxTime time;
    time.SetFramePrecise(c.frame, c.mode, c.customRate);
    EXPECT_EQ(time.Ticks(), c.ticks);
}

// The 12.5 fps case checks a non-whole divisor: 3694892640 × 12.5 = 46186158000 ticks per second,
// the same tick rate the 23.976 case implies (1926347673.25 × 24000 / 1001). At 9.0e18 frames of
// 25 fps the count passes the int64 maximum of about 9.22e18 ticks, so it saturates.
INSTANTIATE_TEST_SUITE_P(
    Modes, FbxTimeTest,
    ::testing::Values(
        // Whole rates.
        TimeCase{1, TimeMode::Pal, 0, kTicksPerSecond / 25},
        TimeCase{24, TimeMode::Frames24, 0, kTicksPerSecond},
        TimeCase{-3, TimeMode::Frames120, 0, -3 * kTicksPerSecond / 120},
        TimeCase{1, TimeMode::Default, 0, kTicksPerSecond / 30},
        // NTSC-family rates are exact fractions: 24000 frames of 23.976 last 1001 seconds.
        TimeCase{24000, TimeMode::FilmFullFrame, 0, 1001 * kTicksPerSecond},
        TimeCase{30000, TimeMode::NtscFullFrame, 0, 1001 * kTicksPerSecond},
        TimeCase{120000, TimeMode::Frames119_88, 0, 1001 * kTicksPerSecond},
        // One frame of 23.976 is 1926347673.25 ticks: rounded to the nearest.
        TimeCase{1, TimeMode::FilmFullFrame, 0, 1926347673},
        // Fractional frames.
        TimeCase{0.5, TimeMode::Pal, 0, kTicksPerSecond / 50},
        // Custom rates, whole and fractional.
        TimeCase{12, TimeMode::Custom, 12, kTicksPerSecond}, TimeCase{1, TimeMode::Custom, 12.5, 3694892640},
        // Saturation instead of overflow.
        TimeCase{9.0e18, TimeMode::Pal, 0, kMax}, TimeCase{-9.0e18, TimeMode::Pal, 0, kMin},
        TimeCase{1e300, TimeMode::Frames24, 0, kMax}, TimeCase{-1e300, TimeMode::FilmFullFrame, 0, kMin},
        TimeCase{std::numeric_limits<double>::infinity(), TimeMode::Pal, 0, kMax},
        // Nothing to count with: 0, never undefined behaviour.
        TimeCase{std::nan(""), TimeMode::Pal, 0, 0}, TimeCase{5, TimeMode::Custom, 0, 0},
        TimeCase{5, TimeMode::Custom, -25, 0}, TimeCase{5, TimeMode::Custom, std::nan(""), 0}));

// NTSC-family modes give the exact fractions, not rounded decimals; Custom gives the rate passed
// in.
TEST(FbxTimeModes, RatesOfTheModeTable)
{
    EXPECT_DOUBLE_EQ(FrameRateAsDouble(TimeMode::FilmFullFrame, 0), 24000.0 / 1001.0);
    EXPECT_DOUBLE_EQ(FrameRateAsDouble(TimeMode::Frames59_94, 0), 60000.0 / 1001.0);
    EXPECT_DOUBLE_EQ(FrameRateAsDouble(TimeMode::Frames1000, 0), 1000.0);
    EXPECT_DOUBLE_EQ(FrameRateAsDouble(TimeMode::Custom, 12.5), 12.5);
}

} // namespace
} // namespace zu::dlvo::exporter::fbx
