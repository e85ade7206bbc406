// Time texts that lack a field never reach the date library, which would read such a field from a value
// it never set.
#include "time/ParseTimePoint.h"

#include <gtest/gtest.h>

#include <string>

namespace zu::time
{
namespace
{

class TimeTextForm : public ::testing::TestWithParam<const char*>
{
};

TEST_P(TimeTextForm, WithoutEveryFieldIsTimePointZero)
{
    EXPECT_EQ(ParseTimePoint(GetParam()).GetMillisecondsSinceEpoch(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, TimeTextForm,
                         ::testing::Values("5-3-5T", "5-3-5T1", "2024-03-05T07", "2024-03-05T07:08",
                                           "2024-03-05T07:08:", "2024-03-05T07:08:Z", "2024-03-05T07:08:09.Z",
                                           "2024-03-05T07:08:09.", "2024-03-05T:08:09Z", "-T", "T", "+",
                                           "12345-03-05T07:08:09Z", "2024-003-05T07:08:09Z"));

TEST(TimeTextForm, ShortFieldsOfACompleteTextStillParse)
{
    EXPECT_EQ(ParseTimePoint("2024-3-5T7:8:9Z").GetMillisecondsSinceEpoch(), 1709622489000);
    EXPECT_EQ(ParseTimePoint("2024-03-05T07:08:09.045Zand more").GetMillisecondsSinceEpoch(), 1709622489045);
}

} // namespace
} // namespace zu::time
