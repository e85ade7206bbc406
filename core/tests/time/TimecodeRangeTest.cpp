/*
 * Tests timecode ranges in which a start later than the end means the range runs past midnight. It
 * covers inclusive containment of a timecode or of another range, null arguments, and the clamping
 * constructor that fits one range into bounds. It also covers setters that copy, and equality over
 * every field of both ends.
 */
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "time/TimecodeRange.h"

namespace zu::time
{
namespace
{

// hh:mm:00:00, progressive, non-drop.
Timecode At(int32_t hours, int32_t minutes = 0)
{
    // Seconds, frames and field are zero and both flags false, so ranges built here differ only in
    // hours and minutes.
    return Timecode(hours, minutes, int64_t{0}, uint8_t{0}, uint8_t{0}, false, false);
}

TimecodeRange Range(const Timecode& start, const Timecode& end)
{
    return TimecodeRange(start, end);
}

std::string Describe(const TimecodeRange& range)
{
    // Prints both ends without field and with separators; 16 bytes fit the hh:mm:ss:ff text and
    // its terminator.
    char start[16];
    char end[16];
    range.GetStart()->ToString(false, true, start);
    range.GetEnd()->ToString(false, true, end);
    return std::string(start) + " - " + end;
}

TEST(TimecodeRangeContains, PlainRangeIncludesBothEnds)
{
    const TimecodeRange range = Range(At(10), At(12));
    EXPECT_TRUE(range.Contains(At(10)));
    EXPECT_TRUE(range.Contains(At(11)));
    EXPECT_TRUE(range.Contains(At(12)));
    EXPECT_FALSE(range.Contains(At(9, 59)));
    // One frame past the end is already outside, so the end is checked down to the frame.
    EXPECT_FALSE(range.Contains(Timecode(int32_t{12}, 0, int64_t{0}, 1, 0, false, false)));
}

TEST(TimecodeRangeContains, RangePastMidnightHoldsBothSidesOfIt)
{
    // Start 23:00 after end 01:00 makes a wrapping range: it holds 23:00 to midnight and midnight
    // to 01:00, but not the day between.
    const TimecodeRange range = Range(At(23), At(1));
    EXPECT_TRUE(range.Contains(At(23, 30)));
    EXPECT_TRUE(range.Contains(At(0, 30)));
    EXPECT_TRUE(range.Contains(At(23)));
    EXPECT_TRUE(range.Contains(At(1)));
    EXPECT_TRUE(range.Contains(At(0)));
    EXPECT_FALSE(range.Contains(At(12)));
    EXPECT_FALSE(range.Contains(At(22, 59)));
    EXPECT_FALSE(range.Contains(Timecode(int32_t{1}, 0, int64_t{0}, 1, 0, false, false)));
}

TEST(TimecodeRangeContains, SinglePointHoldsExactlyItselfWhateverTheFlags)
{
    // A single-point range matches a label equal from hours to field whatever its drop-frame and
    // interlaced flags; a different field, B here, is outside.
    const TimecodeRange range = Range(At(10), At(10));
    EXPECT_TRUE(range.Contains(At(10)));
    EXPECT_TRUE(range.Contains(Timecode(int32_t{10}, 0, int64_t{0}, 0, 0, true, true)));
    EXPECT_FALSE(range.Contains(Timecode(int32_t{10}, 0, int64_t{0}, 0, 1, false, true)));
    EXPECT_FALSE(range.Contains(At(11)));
}

TEST(TimecodeRangeContains, RangesNeedBothEnds)
{
    const TimecodeRange range = Range(At(23), At(2));
    const TimecodeRange inside = Range(At(23, 30), At(1));
    const TimecodeRange overhanging = Range(At(23, 30), At(3));
    // A contained range needs both ends inside, and 23:30-03:00 runs past the end at 02:00. Casts
    // pick the overload, and a null pointer of either kind gives false.
    EXPECT_TRUE(range.Contains(static_cast<const ITimecodeRange*>(&inside)));
    EXPECT_FALSE(range.Contains(static_cast<const ITimecodeRange*>(&overhanging)));
    EXPECT_FALSE(range.Contains(static_cast<const ITimecodeRange*>(nullptr)));
    EXPECT_FALSE(range.Contains(static_cast<const ITimecode*>(nullptr)));
}

struct BoundingCase
{
    const char* name;
    TimecodeRange range;
    TimecodeRange bounds;
    TimecodeRange expected;
};

std::ostream& operator<<(std::ostream& out, const BoundingCase& testCase)
{
    return out << testCase.name;
}

// A range overlapping the bounds is cut to the shared part, one inside them stays, and one wholly
// outside or covering them gives the bounds. A wrapping range against plain bounds gives the
// bounds. With wrapping bounds 22:00-02:00, 01:00-03:00 keeps its start and is cut at 02:00, while
// 21:00-23:00 is cut to start at 22:00.
const BoundingCase kBoundingCases[] = {
    {"overlap_gives_intersection", Range(At(9), At(11)), Range(At(10), At(12)), Range(At(10), At(11))},
    {"inside_stays", Range(At(10, 30), At(11)), Range(At(10), At(12)), Range(At(10, 30), At(11))},
    {"wholly_outside_gives_bounds", Range(At(13), At(14)), Range(At(10), At(12)), Range(At(10), At(12))},
    {"covering_gives_bounds", Range(At(8), At(14)), Range(At(10), At(12)), Range(At(10), At(12))},
    {"wrapping_into_plain_gives_bounds", Range(At(23), At(1)), Range(At(10), At(12)), Range(At(10), At(12))},
    {"point_inside_plain_stays", Range(At(10, 30), At(10, 30)), Range(At(10), At(12)),
     Range(At(10, 30), At(10, 30))},
    {"both_wrapping_inside_stays", Range(At(23), At(1)), Range(At(22), At(2)), Range(At(23), At(1))},
    {"both_wrapping_overhanging", Range(At(21), At(3)), Range(At(22), At(2)), Range(At(22), At(2))},
    {"plain_outside_wrapping_bounds", Range(At(12), At(13)), Range(At(22), At(2)), Range(At(22), At(2))},
    {"plain_after_midnight_overhanging", Range(At(1), At(3)), Range(At(22), At(2)), Range(At(1), At(2))},
    {"plain_before_midnight_overhanging", Range(At(21), At(23)), Range(At(22), At(2)), Range(At(22), At(23))},
};

class TimecodeRangeBounding : public testing::TestWithParam<BoundingCase>
{
};

TEST_P(TimecodeRangeBounding, ClampsIntoTheBounds)
{
    const BoundingCase& c = GetParam();
    const TimecodeRange bounded(c.range, c.bounds);
    EXPECT_TRUE(bounded == c.expected) << Describe(bounded) << " instead of " << Describe(c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimecodeRangeBounding, testing::ValuesIn(kBoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// SetStart copies, so changing start to 4 afterwards leaves the range at 03:00. SetEnd with null
// keeps 02:00, yet GetEnd gives a pointer into the range, so SetMinutes through it moves the end
// to 02:30.
TEST(TimecodeRangeSetters, CopyTheTimecodeAndLeaveTheRangeAlone)
{
    TimecodeRange range = Range(At(1), At(2));
    Timecode start = At(3);
    range.SetStart(&start);
    start.SetHours(4);
    range.SetEnd(nullptr);
    EXPECT_TRUE(range == Range(At(3), At(2)));

    range.GetEnd()->SetMinutes(30);
    EXPECT_TRUE(range == Range(At(3), At(2, 30)));
}

TEST(TimecodeRangeEquality, ComparesEveryFieldOfBothEnds)
{
    const TimecodeRange plain = Range(At(1), At(2));
    // An end differing only in its drop-frame flag makes the ranges unequal, so Equals and !=
    // compare flags too.
    const TimecodeRange dropFrameEnd = Range(At(1), Timecode(int32_t{2}, 0, int64_t{0}, 0, 0, true, false));
    EXPECT_TRUE(plain.Equals(&plain));
    EXPECT_FALSE(plain.Equals(&dropFrameEnd));
    EXPECT_TRUE(plain != dropFrameEnd);
}

} // namespace
} // namespace zu::time
