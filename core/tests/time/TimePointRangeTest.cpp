#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "time/TimePointRange.h"

namespace zu::time
{
namespace
{

TimePointRange Range(int64_t start, int64_t end)
{
    return TimePointRange(TimePoint(start), TimePoint(end));
}

std::string Describe(const TimePointRange& range)
{
    return std::to_string(range.GetStart()->GetMillisecondsSinceEpoch()) + " - " +
           std::to_string(range.GetEnd()->GetMillisecondsSinceEpoch());
}

TEST(TimePointRangeContains, IncludesBothEnds)
{
    const TimePointRange range = Range(100, 200);
    EXPECT_TRUE(range.Contains(TimePoint(100)));
    EXPECT_TRUE(range.Contains(TimePoint(200)));
    EXPECT_FALSE(range.Contains(TimePoint(99)));
    EXPECT_FALSE(range.Contains(TimePoint(201)));
    EXPECT_TRUE(range.Contains(Range(100, 200)));
    EXPECT_TRUE(range.Contains(Range(120, 180)));
    EXPECT_FALSE(range.Contains(Range(99, 180)));
    EXPECT_FALSE(range.Contains(Range(120, 201)));
}

TEST(TimePointRangeOverlaps, AnySharedInstantCounts)
{
    const TimePointRange range = Range(100, 200);
    EXPECT_TRUE(range.Overlaps(Range(50, 100)));
    EXPECT_TRUE(range.Overlaps(Range(200, 300)));
    EXPECT_TRUE(range.Overlaps(Range(120, 130)));
    EXPECT_TRUE(range.Overlaps(Range(0, 1000)));
    EXPECT_FALSE(range.Overlaps(Range(0, 99)));
    EXPECT_FALSE(range.Overlaps(Range(201, 300)));
}

struct BoundingCase
{
    const char* name;
    TimePointRange range;
    TimePointRange bounds;
    TimePointRange expected;
};

std::ostream& operator<<(std::ostream& out, const BoundingCase& testCase)
{
    return out << testCase.name;
}

const BoundingCase kBoundingCases[] = {
    {"single_point_gives_bounds", Range(150, 150), Range(100, 200), Range(100, 200)},
    {"overhanging_end", Range(150, 300), Range(100, 200), Range(150, 200)},
    {"overhanging_start", Range(50, 150), Range(100, 200), Range(100, 150)},
    {"inside_stays", Range(120, 180), Range(100, 200), Range(120, 180)},
    {"covering_gives_bounds", Range(0, 300), Range(100, 200), Range(100, 200)},
    {"outside_gives_bounds", Range(300, 400), Range(100, 200), Range(100, 200)},
    {"reversed_range_gives_bounds", Range(180, 120), Range(100, 200), Range(100, 200)},
    {"point_bounds_are_kept", Range(120, 180), Range(150, 150), Range(150, 150)},
};

class TimePointRangeBounding : public testing::TestWithParam<BoundingCase>
{
};

TEST_P(TimePointRangeBounding, ClampsIntoTheBounds)
{
    const BoundingCase& c = GetParam();
    const TimePointRange bounded(c.range, c.bounds);
    EXPECT_TRUE(bounded == c.expected) << Describe(bounded);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimePointRangeBounding, testing::ValuesIn(kBoundingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimePointRangeSetters, CopyTheTimePointAndIgnoreOthers)
{
    TimePointRange range = Range(1, 2);
    const TimePoint start(5);
    range.SetStart(&start);
    range.SetEnd(nullptr);
    EXPECT_TRUE(range == Range(5, 2));
    EXPECT_TRUE(range != Range(5, 3));
}

} // namespace
} // namespace zu::time
