/*
 * Checks the millisecond time point range. It covers inclusive containment of instants and of
 * other ranges, overlap in which a shared end counts, and the two-range constructor that clamps
 * one range into another. It also covers setters that take a time point's value or ignore null.
 * The clamping rows feed a parameterised suite named from each row's name field, so a failure
 * names its case.
 */
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "time/TimePointRange.h"

namespace zu::time
{
namespace
{

// Builds a range from two millisecond counts, start first, so each table row reads as plain
// numbers.
TimePointRange MillisecondRange(int64_t start, int64_t end)
{
    return TimePointRange(TimePoint(start), TimePoint(end));
}

// Renders a range as "start - end" in milliseconds for failure messages; GetStart and GetEnd are
// dereferenced, so both ends must be set.
std::string DescribeMilliseconds(const TimePointRange& range)
{
    return std::to_string(range.GetStart()->GetMillisecondsSinceEpoch()) + " - " +
           std::to_string(range.GetEnd()->GetMillisecondsSinceEpoch());
}

TEST(TimePointRangeContains, IncludesBothEnds)
{
    const TimePointRange range = MillisecondRange(100, 200);
    EXPECT_TRUE(range.Contains(TimePoint(100)));
    EXPECT_TRUE(range.Contains(TimePoint(200)));
    EXPECT_FALSE(range.Contains(TimePoint(99)));
    EXPECT_FALSE(range.Contains(TimePoint(201)));
    EXPECT_TRUE(range.Contains(MillisecondRange(100, 200)));
    EXPECT_TRUE(range.Contains(MillisecondRange(120, 180)));
    EXPECT_FALSE(range.Contains(MillisecondRange(99, 180)));
    EXPECT_FALSE(range.Contains(MillisecondRange(120, 201)));
}

// Ranges that only touch at one end, such as 50-100 against 100-200, still overlap; a
// one-millisecond gap, as in 0-99, does not.
TEST(TimePointRangeOverlaps, AnySharedInstantCounts)
{
    const TimePointRange range = MillisecondRange(100, 200);
    EXPECT_TRUE(range.Overlaps(MillisecondRange(50, 100)));
    EXPECT_TRUE(range.Overlaps(MillisecondRange(200, 300)));
    EXPECT_TRUE(range.Overlaps(MillisecondRange(120, 130)));
    EXPECT_TRUE(range.Overlaps(MillisecondRange(0, 1000)));
    EXPECT_FALSE(range.Overlaps(MillisecondRange(0, 99)));
    EXPECT_FALSE(range.Overlaps(MillisecondRange(201, 300)));
}

struct PointBoundingCase
{
    const char* name;
    TimePointRange range;
    TimePointRange bounds;
    TimePointRange expected;
};

std::ostream& operator<<(std::ostream& out, const PointBoundingCase& testCase)
{
    return out << testCase.name;
}

// Each row clamps range into bounds. A range lying partly inside keeps its inner end: 150-300
// against 100-200 keeps 150 and is cut to 200. A single point inside, a covering range, a range
// wholly outside and a reversed range all come back as the bounds. Point bounds are kept even when
// the range spans them.
const PointBoundingCase kPointBoundingCases[] = {
    {"single_point_gives_bounds", MillisecondRange(150, 150), MillisecondRange(100, 200),
     MillisecondRange(100, 200)},
    {"overhanging_end", MillisecondRange(150, 300), MillisecondRange(100, 200), MillisecondRange(150, 200)},
    {"overhanging_start", MillisecondRange(50, 150), MillisecondRange(100, 200), MillisecondRange(100, 150)},
    {"inside_stays", MillisecondRange(120, 180), MillisecondRange(100, 200), MillisecondRange(120, 180)},
    {"covering_gives_bounds", MillisecondRange(0, 300), MillisecondRange(100, 200),
     MillisecondRange(100, 200)},
    {"outside_gives_bounds", MillisecondRange(300, 400), MillisecondRange(100, 200),
     MillisecondRange(100, 200)},
    {"reversed_range_gives_bounds", MillisecondRange(180, 120), MillisecondRange(100, 200),
     MillisecondRange(100, 200)},
    {"point_bounds_are_kept", MillisecondRange(120, 180), MillisecondRange(150, 150),
     MillisecondRange(150, 150)},
};

class TimePointRangeBounding : public testing::TestWithParam<PointBoundingCase>
{
};

TEST_P(TimePointRangeBounding, ClampsIntoTheBounds)
{
    const PointBoundingCase& c = GetParam();
    const TimePointRange bounded(c.range, c.bounds);
    EXPECT_TRUE(bounded == c.expected) << DescribeMilliseconds(bounded);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimePointRangeBounding, testing::ValuesIn(kPointBoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// SetStart takes the pointed-to value and SetEnd with null leaves the end at 2; the != check
// against 5-3 shows the end really stayed 2.
TEST(TimePointRangeSetters, CopyTheTimePointAndIgnoreOthers)
{
    TimePointRange range = MillisecondRange(1, 2);
    const TimePoint start(5);
    range.SetStart(&start);
    range.SetEnd(nullptr);
    EXPECT_TRUE(range == MillisecondRange(5, 2));
    EXPECT_TRUE(range != MillisecondRange(5, 3));
}

} // namespace
} // namespace zu::time
