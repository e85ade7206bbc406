/*
 * Parses the two fixed-width UTC forms without a stream. The text is matched against a digit
 * layout, and each field is read from its fixed offset. Calendar and clock ranges are then
 * checked, and the date is turned into days since 1970 and combined with the time of day into
 * milliseconds.
 */
#include "time/ParseTimePointPlain.h"

#include <cstdint>

namespace zu::time
{
namespace
{

constexpr std::string_view kWholeSecondsForm = "dddd-dd-ddTdd:dd:ddZ";
constexpr std::string_view kMillisecondsForm = "dddd-dd-ddTdd:dd:dd.dddZ";

// Whether the text starts with the form, "d" standing for a decimal digit.
bool Matches(std::string_view text, std::string_view form)
{
    // Checking the length first keeps every text[at] below within bounds.
    if (text.size() < form.size())
    {
        return false;
    }
    for (std::size_t at = 0; at < form.size(); ++at)
    {
        const bool digit = text[at] >= '0' && text[at] <= '9';
        if (form[at] == 'd' ? !digit : text[at] != form[at])
        {
            return false;
        }
    }
    return true;
}

// Only called on positions Matches has shown to be digits; at most four digits, so the int cannot
// overflow.
int Digits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t index = at; index < at + count; ++index)
    {
        value = value * 10 + (text[index] - '0');
    }
    return value;
}

bool IsLeapYear(int year)
{
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The caller checks the month range before this call, so kDays[month - 1] stays in bounds.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar (years from 0 on).
int64_t DaysSinceEpoch(int year, int month, int day)
{
    // Counts years from March, so February's leap day falls at the end of the shifted year.
    const int64_t shiftedYear = month <= 2 ? year - 1 : year;
    // Floors toward minus infinity; only January and February of year 0 reach -1 here, giving era
    // -1.
    const int64_t era = (shiftedYear >= 0 ? shiftedYear : shiftedYear - 399) / 400;
    const int64_t yearOfEra = shiftedYear - era * 400;
    // Days from 1 March to the month's start: March gives 0, April (153 + 2) / 5 = 31.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Check: 1970-01-01 gives shiftedYear 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra
    // 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

std::optional<TimePoint> ParsePlainTimePoint(std::string_view text)
{
    // The two forms differ at offset 19 ('.' or 'Z'), so at most one matches.
    const bool milliseconds = Matches(text, kMillisecondsForm);
    if (!milliseconds && !Matches(text, kWholeSecondsForm))
    {
        return std::nullopt;
    }
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hours = Digits(text, 11, 2);
    const int minutes = Digits(text, 14, 2);
    const int seconds = Digits(text, 17, 2);
    const int fraction = milliseconds ? Digits(text, 20, 3) : 0;
    // The month test comes first so DaysInMonth never sees a bad month. A second of 60 or a 30
    // February gives empty, leaving the text to the caller's other reader.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hours > 23 || minutes > 59 ||
        seconds > 59)
    {
        return std::nullopt;
    }
    const int64_t secondsOfDay = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
    // Dates before 1970 give negative milliseconds.
    return TimePoint((DaysSinceEpoch(year, month, day) * 86400 + secondsOfDay) * 1000 + fraction);
}

} // namespace zu::time
