#include "time/ParseTimePoint.h"

#include "time/ParseTimePointPlain.h"

#include <chrono>
#include <sstream>
#include <string>

#include <date/date.h>

namespace zu::time
{
namespace
{
// Reads between min and max decimal digits at position; false when there are fewer than min.
bool SkipDigits(std::string_view text, std::size_t& position, std::size_t min, std::size_t max)
{
    std::size_t count = 0;
    while (position < text.size() && count < max && text[position] >= '0' && text[position] <= '9')
    {
        ++position;
        ++count;
    }
    return count >= min;
}

bool SkipCharacter(std::string_view text, std::size_t& position, char expected)
{
    if (position >= text.size() || text[position] != expected)
    {
        return false;
    }
    ++position;
    return true;
}

// Whether the text starts with the form the parser is given: [sign]Y-M-DTh:m:s[.fff]Z with every field
// present. The date library reads a field that is missing (as in "5-3-5T") from an uninitialised value,
// so no other text may reach it.
bool HasTimeTextForm(std::string_view text)
{
    std::size_t position = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
    {
        ++position;
    }
    const bool date = SkipDigits(text, position, 1, 4) && SkipCharacter(text, position, '-') &&
                      SkipDigits(text, position, 1, 2) && SkipCharacter(text, position, '-') &&
                      SkipDigits(text, position, 1, 2) && SkipCharacter(text, position, 'T');
    const bool time = date && SkipDigits(text, position, 1, 2) && SkipCharacter(text, position, ':') &&
                      SkipDigits(text, position, 1, 2) && SkipCharacter(text, position, ':') &&
                      SkipDigits(text, position, 1, 2);
    if (!time)
    {
        return false;
    }
    if (SkipCharacter(text, position, '.') && !SkipDigits(text, position, 1, 3))
    {
        return false;
    }
    return SkipCharacter(text, position, 'Z');
}
} // namespace

TimePoint ParseTimePoint(std::string_view text)
{
    // A string stream and the date library's parser cost far more than the plain form's few digits.
    if (const std::optional<TimePoint> plain = ParsePlainTimePoint(text))
    {
        return *plain;
    }
    if (!HasTimeTextForm(text))
    {
        return TimePoint();
    }
    std::istringstream stream{std::string(text)};
    date::sys_time<std::chrono::milliseconds> parsed{};
    stream >> date::parse("%FT%TZ", parsed);
    if (stream.fail())
    {
        return TimePoint();
    }
    return TimePoint(parsed.time_since_epoch().count());
}

} // namespace zu::time
