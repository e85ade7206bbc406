// Time texts of the plain form read without a stream against the date library's reading kept here, over
// a grid of calendar edges, invalid fields and other spellings.
#include "time/ParseTimePoint.h"
#include "time/ParseTimePointPlain.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace zu::time
{
namespace
{

// The straightforward form: the date library on a string stream; empty where it fails.
std::optional<int64_t> DateLibraryMilliseconds(const std::string& text)
{
    std::istringstream stream(text);
    date::sys_time<std::chrono::milliseconds> parsed{};
    // %F reads year-month-day and %T reads hour:minute:second, taking fractional seconds at the
    // millisecond precision of parsed. The trailing Z must match literally; any failure sets the
    // stream's fail state.
    stream >> date::parse("%FT%TZ", parsed);
    if (stream.fail())
    {
        return std::nullopt;
    }
    return parsed.time_since_epoch().count();
}

// The grid crosses 15 years, 11 months, 7 days, 6 times and 8 endings, giving 55,440 texts. These
// include month 13, day 32, 24:00:00, a leap day in 2024 and 2000, and endings with four or one
// fraction digits.
TEST(TimePointTextFastPath, PlainTextsReadAsTheDateLibraryReadsThem)
{
    const std::vector<std::string> years = {"0000", "0001", "0399", "0400", "1600", "1899", "1900", "1969",
                                            "1970", "1999", "2000", "2023", "2024", "2100", "9999"};
    const std::vector<std::string> months = {"00", "01", "02", "03", "04", "06",
                                             "09", "11", "12", "13", "99"};
    const std::vector<std::string> days = {"00", "01", "28", "29", "30", "31", "32"};
    const std::vector<std::string> times = {"00:00:00", "23:59:59", "24:00:00",
                                            "12:60:00", "12:00:60", "07:08:09"};
    const std::vector<std::string> ends = {"Z", ".000Z", ".045Z", ".999Z", "Z trailing", ".5Z", ".0451Z", ""};
    std::size_t plain = 0;
    for (const auto& year : years)
    {
        for (const auto& month : months)
        {
            for (const auto& day : days)
            {
                for (const auto& time : times)
                {
                    for (const auto& end : ends)
                    {
                        const std::string text = year + "-" + month + "-" + day + "T" + time + end;
                        const std::optional<TimePoint> direct = ParsePlainTimePoint(text);
                        // Only a text the plain reader accepts is compared here; one it declines
                        // is left to the general reading below.
                        if (direct)
                        {
                            ++plain;
                            EXPECT_EQ(std::optional(direct->GetMillisecondsSinceEpoch()),
                                      DateLibraryMilliseconds(text))
                                << text;
                        }
                        const std::optional<int64_t> expected = DateLibraryMilliseconds(text);
                        // Every text, plain or not, must give the date library's milliseconds
                        // through ParseTimePoint, or 0 where the library fails.
                        EXPECT_EQ(ParseTimePoint(text).GetMillisecondsSinceEpoch(), expected.value_or(0))
                            << text;
                    }
                }
            }
        }
    }
    // At least 5,000 accepted texts show that the plain reader is really used, and is not
    // declining everything.
    EXPECT_GT(plain, 5'000u);
}

TEST(TimePointTextFastPath, OtherSpellingsAreLeftToTheDateLibrary)
{
    // These are spellings the plain reader must decline: a one-digit month or hour, a signed or
    // five-digit year, a space for T, two fraction digits, no Z, and empty text.
    for (const std::string text : {"2024-3-05T07:08:09Z", "+2024-03-05T07:08:09Z", "-0001-03-05T07:08:09Z",
                                   "2024-03-05T7:08:09Z", "2024-03-05 07:08:09Z", "2024-03-05T07:08:09.45Z",
                                   "12024-03-05T07:08:09Z", "2024-03-05T07:08:09", ""})
    {
        EXPECT_FALSE(ParsePlainTimePoint(text).has_value()) << text;
    }
}

} // namespace
} // namespace zu::time
