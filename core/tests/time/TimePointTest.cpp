/*
 * Tests the millisecond time point. It covers the UTC calendar breakdown, building an instant from
 * calendar fields with clamping and day roll-over, and the fixed day-first text forms with how
 * many bytes they may write. It also covers ordering and the parsing of ISO-style UTC text, which
 * gives the zero instant for any form it does not accept. Calendar and parse cases run as named
 * parameterised suites.
 */
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "time/ParseTimePoint.h"
#include "time/TimePoint.h"

namespace zu::time
{
namespace
{

// 2024-03-05 07:08:09.045 UTC.
constexpr int64_t kSample = 1709622489045;

// Prefills with 'x' so any byte ToString leaves unwritten shows in the result; 24 bytes hold the
// dated form of 23 characters plus its terminator.
std::string Text(const TimePoint& timePoint, bool withDate)
{
    char buffer[24];
    std::memset(buffer, 'x', sizeof buffer);
    timePoint.ToString(withDate, buffer);
    return buffer;
}

TEST(TimePointCalendar, BreaksDownInUtc)
{
    const TimePoint timePoint(kSample);
    EXPECT_EQ(timePoint.GetYear(), 2024);
    EXPECT_EQ(timePoint.GetMonth(), 3);
    EXPECT_EQ(timePoint.GetDay(), 5);
    EXPECT_EQ(timePoint.GetHours(), 7);
    EXPECT_EQ(timePoint.GetMinutes(), 8);
    EXPECT_EQ(timePoint.GetSeconds(), 9);
    EXPECT_EQ(timePoint.GetMilliseconds(), 45);
    EXPECT_EQ(timePoint.GetTimePoint().time_since_epoch().count(), kSample);
}

TEST(TimePointCalendar, FieldsBuildTheSameInstant)
{
    // Fields run milliseconds first and year last, the reverse of how a date is read.
    EXPECT_EQ(TimePoint(45, 9, 8, 7, 5, 3, 2024).GetMillisecondsSinceEpoch(), kSample);
    EXPECT_EQ(TimePoint(0, 0, 0, 0, 1, 1, 1970).GetMillisecondsSinceEpoch(), 0);
}

struct CalendarCase
{
    const char* name;
    int64_t milliseconds;
    int32_t seconds, minutes, hours, day, month, year;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const CalendarCase& testCase)
{
    return out << testCase.name;
}

// Out-of-range fields are clamped, not carried: 75 seconds becomes 59 and 5000 milliseconds 999,
// negatives become 0, and a day or month below 1 becomes 1. A day past the month's end does roll
// over: 31 February 2024, a leap year with 29 days, gives 2 March. A year before 1970, or one too
// late for the millisecond count, gives the epoch.
const CalendarCase kCalendarCases[] = {
    {"before_1970_is_zero", 45, 9, 8, 7, 5, 3, 1969, "01-01-1970 00:00:00.000"},
    {"month_13_day_0_is_first_of_december", 0, 0, 0, 0, 0, 13, 2023, "01-12-2023 00:00:00.000"},
    {"fields_clamped_to_their_top", 5000, 75, 75, 30, 15, 6, 2022, "15-06-2022 23:59:59.999"},
    {"fields_clamped_to_their_bottom", -5, -1, -1, -1, -3, -2, 2022, "01-01-2022 00:00:00.000"},
    {"day_past_month_end_rolls_over", 0, 0, 0, 0, 31, 2, 2024, "02-03-2024 00:00:00.000"},
    {"too_late_for_milliseconds_is_zero", 0, 0, 0, 0, 1, 1, std::numeric_limits<int32_t>::max(),
     "01-01-1970 00:00:00.000"},
};

class TimePointFromCalendar : public testing::TestWithParam<CalendarCase>
{
};

TEST_P(TimePointFromCalendar, ClampsAndRollsOver)
{
    const CalendarCase& c = GetParam();
    EXPECT_EQ(Text(TimePoint(c.milliseconds, c.seconds, c.minutes, c.hours, c.day, c.month, c.year), true),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimePointFromCalendar, testing::ValuesIn(kCalendarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimePointText, DayFirstWithDateAndTimeOnlyWithout)
{
    EXPECT_EQ(Text(TimePoint(kSample), true), "05-03-2024 07:08:09.045");
    EXPECT_EQ(Text(TimePoint(kSample), false), "07:08:09.045");
    EXPECT_EQ(Text(TimePoint(), false), "00:00:00.000");
    EXPECT_EQ(Text(TimePoint(), true), "01-01-1970 00:00:00.000");
}

TEST(TimePointText, LongerTextsAreCutToTheDocumentedLengths)
{
    // The year 10000 makes the dated text one character longer than callers expect.
    const TimePoint farFuture(253402300800000);
    // 30 bytes of '#' show how far ToString writes; the dated text is cut to 23 characters, so
    // byte 24 must stay untouched.
    char dated[30];
    std::memset(dated, '#', sizeof dated);
    farFuture.ToString(true, dated);
    EXPECT_EQ(std::string(dated), "01-01-10000 00:00:00.00");
    EXPECT_EQ(dated[24], '#');

    char timeOnly[30];
    std::memset(timeOnly, '#', sizeof timeOnly);
    // The smallest count gives a time-only text of at most 12 characters, so nothing past byte 12
    // is written and byte 13 keeps its '#'.
    TimePoint(std::numeric_limits<int64_t>::min()).ToString(false, timeOnly);
    EXPECT_LE(std::strlen(timeOnly), 12u);
    EXPECT_EQ(timeOnly[13], '#');

    // A null buffer must be accepted; the test only needs the call to return.
    TimePoint(kSample).ToString(true, nullptr);
}

TEST(TimePointText, ExtremeValuesStayDefined)
{
    // The millisecond part is the count's remainder by 1000 and keeps the count's sign: the
    // largest count ends in 807, the smallest gives -808.
    const TimePoint largest(std::numeric_limits<int64_t>::max());
    const TimePoint smallest(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(largest.GetMilliseconds(), 807);
    EXPECT_EQ(smallest.GetMilliseconds(), -808);
}

TEST(TimePointComparison, OrdersByMilliseconds)
{
    const TimePoint early(100);
    const TimePoint late(200);
    EXPECT_TRUE(early < late);
    EXPECT_TRUE(early <= late);
    EXPECT_TRUE(late > early);
    EXPECT_TRUE(late >= early);
    EXPECT_TRUE(early != late);
    EXPECT_TRUE(early == TimePoint(100));
}

struct ParseCase
{
    const char* name;
    const char* text;
    int64_t expected;
};

std::ostream& operator<<(std::ostream& out, const ParseCase& testCase)
{
    return out << testCase.name;
}

// Accepted texts need a date, a T, a time and a trailing Z, with zero to three fraction digits,
// and one digit such as .5 means 500 ms. Four fraction digits, an offset instead of Z, a blank
// instead of T, or a missing Z all give 0.
const ParseCase kParseCases[] = {
    {"milliseconds", "2024-03-05T07:08:09.045Z", 1709622489045},
    {"one_decimal", "2024-03-05T07:08:09.5Z", 1709622489500},
    {"no_fraction", "2024-03-05T07:08:09Z", 1709622489000},
    {"one_digit_fields", "2024-3-5T7:08:09Z", 1709622489000},
    {"four_decimals", "2024-03-05T07:08:09.0451Z", 0},
    {"offset_instead_of_z", "2024-03-05T07:08:09.045+00:00", 0},
    {"blank_instead_of_t", "2024-03-05 07:08:09.045Z", 0},
    {"no_z", "2024-03-05T07:08:09.045", 0},
    {"no_date", "yesterday", 0},
    {"empty", "", 0},
};

class TimePointParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(TimePointParse, ReadsUtcTextOrGivesZero)
{
    EXPECT_EQ(ParseTimePoint(GetParam().text).GetMillisecondsSinceEpoch(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TimePointParse, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zu::time
