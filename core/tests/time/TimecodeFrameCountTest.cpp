/*
 * Checks conversion between drop-frame or non-drop timecode labels and frame counts. A table of
 * known counts is tested both ways: label to count, and count back to an equal label. A per-rate
 * suite samples a whole day, checking round trips, that no dropped label is ever produced, and the
 * wrap at the day's end. Interlaced labels count fields, so each frame adds two and field B adds
 * one more.
 */
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "time/FrameRate.h"
#include "time/Timecode.h"

namespace zu::time
{
namespace
{

// Label fields in Timecode constructor order; field is 0 for A and 1 for B.
struct Label
{
    uint16_t hours;
    uint16_t minutes;
    uint32_t seconds;
    uint8_t frames;
    uint8_t field;
};

struct FrameCountCase
{
    const char* name;
    double rate;
    bool dropFrame;
    bool interlaced;
    Label label;
    uint64_t frameCount;
};

std::ostream& operator<<(std::ostream& out, const FrameCountCase& testCase)
{
    return out << testCase.name;
}

Timecode MakeTimecode(const FrameCountCase& c)
{
    return Timecode(c.label.hours, c.label.minutes, c.label.seconds, c.label.frames, c.label.field,
                    c.dropFrame, c.interlaced);
}

// The well-known SMPTE counts: drop-frame skips labels 0 and 1 (0 to 3 at 59.94) at the
// start of every minute except each tenth.
const FrameCountCase kFrameCountCases[] = {
    {"df2997_last_frame_of_first_minute", 29.97, true, false, {0, 0, 59, 29, 0}, 1799},
    {"df2997_first_label_of_minute_1", 29.97, true, false, {0, 1, 0, 2, 0}, 1800},
    {"df2997_minute_2", 29.97, true, false, {0, 2, 0, 2, 0}, 3598},
    {"df2997_last_frame_before_minute_10", 29.97, true, false, {0, 9, 59, 29, 0}, 17981},
    {"df2997_minute_10_keeps_its_labels", 29.97, true, false, {0, 10, 0, 0, 0}, 17982},
    {"df2997_minute_11", 29.97, true, false, {0, 11, 0, 2, 0}, 19782},
    {"df2997_one_hour", 29.97, true, false, {1, 0, 0, 0, 0}, 107892},
    {"df2997_last_frame_of_day", 29.97, true, false, {23, 59, 59, 29, 0}, 2589407},
    {"df5994_last_frame_of_first_minute", 59.94, true, false, {0, 0, 59, 59, 0}, 3599},
    {"df5994_first_label_of_minute_1", 59.94, true, false, {0, 1, 0, 4, 0}, 3600},
    {"df5994_minute_10", 59.94, true, false, {0, 10, 0, 0, 0}, 35964},
    {"df5994_one_hour", 59.94, true, false, {1, 0, 0, 0, 0}, 215784},
    {"ndf23976_one_second", 23.976, false, false, {0, 0, 1, 0, 0}, 24},
    {"ndf23976_one_hour", 23.976, false, false, {1, 0, 0, 0, 0}, 86400},
    {"ndf24", 24.0, false, false, {10, 20, 30, 12, 0}, 893532},
    {"ndf25_one_minute", 25.0, false, false, {0, 1, 0, 0, 0}, 1500},
    {"ndf2997_counts_at_30", 29.97, false, false, {0, 1, 0, 0, 0}, 1800},
    {"ndf30_one_hour", 30.0, false, false, {1, 0, 0, 0, 0}, 108000},
    {"ndf50", 50.0, false, false, {0, 0, 1, 49, 0}, 99},
    {"interlaced25_field_b", 25.0, false, true, {0, 0, 1, 0, 1}, 51},
    {"interlaced25_field_a", 25.0, false, true, {0, 0, 1, 0, 0}, 50},
    {"interlaced_df2997_field_b", 29.97, true, true, {0, 1, 0, 2, 1}, 3601},
};

class TimecodeFrameCountTable : public testing::TestWithParam<FrameCountCase>
{
};

// Worked example at 29.97 drop-frame. Minute 0 has 1800 labels and each later minute 1798, so
// minute 1 label 02 is count 1800 and minute 2 is 1800 + 1798 = 3598. Minute 10 is 1800 + 9 × 1798
// = 17982, and six such blocks make one hour, 107892. Non-drop 23.976 and 29.97 count 24 and 30
// labels per second.
TEST_P(TimecodeFrameCountTable, CountsTheLabel)
{
    const FrameCountCase& c = GetParam();
    EXPECT_EQ(MakeTimecode(c).ToFrameCount(c.rate), c.frameCount);
}

TEST_P(TimecodeFrameCountTable, LabelsTheCount)
{
    const FrameCountCase& c = GetParam();
    // The count constructor must rebuild every field, and since equality also compares flags, it
    // must carry the drop-frame and interlaced flags through too.
    const Timecode fromCount(c.frameCount, FrameRate(c.rate), c.dropFrame, c.interlaced);
    EXPECT_TRUE(fromCount == MakeTimecode(c));
}

INSTANTIATE_TEST_SUITE_P(KnownCounts, TimecodeFrameCountTable, testing::ValuesIn(kFrameCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RateCase
{
    const char* name;
    double rate;
    bool dropFrame;
    bool interlaced;
    uint64_t framesPerDay;
};

std::ostream& operator<<(std::ostream& out, const RateCase& testCase)
{
    return out << testCase.name;
}

// Frames per day are one hour's count times 24: 107892 × 24 = 2589408 for 29.97 drop-frame, and
// twice that when interlaced, since fields are counted.
const RateCase kRateCases[] = {
    {"df2997", 29.97, true, false, 2589408},
    {"df5994", 59.94, true, false, 5178816},
    {"df2997_interlaced", 29.97, true, true, 5178816},
    {"ndf23976", 23.976, false, false, 2073600},
    {"ndf24", 24.0, false, false, 2073600},
    {"ndf25", 25.0, false, false, 2160000},
    {"ndf30", 30.0, false, false, 2592000},
    {"ndf50", 50.0, false, false, 4320000},
};

class TimecodeDayRoundTrip : public testing::TestWithParam<RateCase>
{
protected:
    // Counts around every minute boundary of the day, and a stride through the rest.
    std::vector<uint64_t> SampleCounts() const
    {
        const RateCase& c = GetParam();
        std::vector<uint64_t> counts;
        for (uint16_t minute = 0; minute < 24 * 60; ++minute)
        {
            const Timecode boundary(static_cast<uint16_t>(minute / 60), static_cast<uint16_t>(minute % 60),
                                    0u, uint8_t{0}, uint8_t{0}, c.dropFrame, c.interlaced);
            const uint64_t boundaryCount = boundary.ToFrameCount(c.rate);
            // Nine counts around each minute boundary catch the jump over dropped labels; offsets
            // that would go below zero, only possible at minute 0, are skipped.
            for (int offset = -4; offset <= 4; ++offset)
            {
                if (static_cast<int64_t>(boundaryCount) + offset >= 0)
                {
                    counts.push_back(boundaryCount + offset);
                }
            }
        }
        // A stride of 997 samples the rest of the day, and the day's last frame is always added
        // after it.
        for (uint64_t count = 0; count < c.framesPerDay; count += 997)
        {
            counts.push_back(count);
        }
        counts.push_back(c.framesPerDay - 1);
        return counts;
    }
};

TEST_P(TimecodeDayRoundTrip, CountToLabelToCountIsIdentity)
{
    const RateCase& c = GetParam();
    for (const uint64_t count : SampleCounts())
    {
        const Timecode label(count, FrameRate(c.rate), c.dropFrame, c.interlaced);
        ASSERT_EQ(label.ToFrameCount(c.rate), count) << "frame count " << count;
    }
}

TEST_P(TimecodeDayRoundTrip, LabelsAreNeverDroppedOnes)
{
    const RateCase& c = GetParam();
    // Drop-frame skips labels 0 and 1, or 0 to 3 above 30 frames per second; non-drop rates skip
    // none, so with 0 the check below always holds.
    const uint8_t dropped = !c.dropFrame ? 0 : c.rate > 30.0 ? 4 : 2;
    for (const uint64_t count : SampleCounts())
    {
        const Timecode label(count, FrameRate(c.rate), c.dropFrame, c.interlaced);
        // Only the first second of minutes not divisible by ten has skipped labels.
        if (label.GetSeconds() == 0 && label.GetMinutes() % 10 != 0)
        {
            ASSERT_GE(label.GetFrames(), dropped) << "frame count " << count;
        }
    }
}

TEST_P(TimecodeDayRoundTrip, LastFrameOfTheDayAndTheWrapToMidnight)
{
    const RateCase& c = GetParam();
    const Timecode last(c.framesPerDay - 1, FrameRate(c.rate), c.dropFrame, c.interlaced);
    EXPECT_EQ(last.GetHours(), 23);
    EXPECT_EQ(last.GetMinutes(), 59);
    EXPECT_EQ(last.GetSeconds(), 59u);

    // A count of exactly one day wraps to midnight, equal to a default label with the same flags.
    const Timecode nextDay(c.framesPerDay, FrameRate(c.rate), c.dropFrame, c.interlaced);
    EXPECT_TRUE(nextDay == Timecode(c.dropFrame, c.interlaced));
}

INSTANTIATE_TEST_SUITE_P(WholeDay, TimecodeDayRoundTrip, testing::ValuesIn(kRateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimecodeFrameCount, HugeDropFrameCountsFinish)
{
    // Counts far beyond a day only wrap the hours; they must not walk minute by minute.
    Timecode timecode(true, false);
    timecode.SetFromFrameCount(UINT64_MAX, FrameRate(29.97));
    EXPECT_LT(timecode.GetHours(), 24);
    EXPECT_LT(timecode.GetFrames(), 30);
}

} // namespace
} // namespace zu::time
