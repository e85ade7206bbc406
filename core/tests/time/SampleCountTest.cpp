// Timecodes counted as the samples of a track: interlaced tracks sample every field at the field rate.
#include "time/SampleCount.h"

#include <gtest/gtest.h>

namespace zu::time
{
namespace
{

struct SampleCountCase
{
    const char* name;
    Timecode timecode;
    double sampleRate;
    uint64_t sinceMidnight;
    uint64_t perDay;
};

class SampleCountTable : public ::testing::TestWithParam<SampleCountCase>
{
};

TEST_P(SampleCountTable, CountsEachSampleOnce)
{
    const SampleCountCase& c = GetParam();
    EXPECT_EQ(SamplesSinceMidnight(c.timecode, c.sampleRate), c.sinceMidnight);
    EXPECT_EQ(SamplesPerDay(c.timecode, c.sampleRate), c.perDay);
}

// At 25 fps, 10 h is 10·3600·25 + 24 = 900024 samples, out of 86400·25 = 2160000 per day.
// Interlaced at 50, both counts double and the field is added, giving 1800048 or 1800049.
// Drop-frame 00:01:00;02 at 29.97 skips frames 0 and 1 of minute 1, so 1800 − 2 + 2 = 1800. At
// 59.94, 4 frames are dropped per minute. The interlaced 59.94 row counts 1800 frames twice and
// adds field 1, giving 3601.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleCountTable,
    ::testing::Values(
        SampleCountCase{"Progressive25", Timecode(10, 0, 0, 24, 0, false, false), 25.0, 900024, 2160000},
        SampleCountCase{"InterlacedFieldA50", Timecode(10, 0, 0, 24, 0, false, true), 50.0, 1800048, 4320000},
        SampleCountCase{"InterlacedFieldB50", Timecode(10, 0, 0, 24, 1, false, true), 50.0, 1800049, 4320000},
        SampleCountCase{"DropFrame2997", Timecode(0, 1, 0, 2, 0, true, false), 29.97, 1800, 2589408},
        SampleCountCase{"DropFrame5994", Timecode(0, 1, 0, 4, 0, true, false), 59.94, 3600, 5178816},
        SampleCountCase{"InterlacedDropFrame5994", Timecode(0, 1, 0, 2, 1, true, true), 59.94, 3601,
                        5178816}),
    [](const ::testing::TestParamInfo<SampleCountCase>& info) { return info.param.name; });

// Only the two flags come from kind; hours, frames and the other fields stay those of the first
// timecode.
TEST(WithFlagsOf, TakesTheDropFrameAndInterlacedFlagsOnly)
{
    const Timecode kind(0, 0, 0, 0, 0, true, true);
    const Timecode result = WithFlagsOf(Timecode(1, 2, 3, 4, 0, false, false), kind);
    EXPECT_TRUE(result.IsDropFrame());
    EXPECT_TRUE(result.IsInterlaced());
    EXPECT_EQ(result.GetHours(), 1);
    EXPECT_EQ(result.GetFrames(), 4);
}

} // namespace
} // namespace zu::time
