/*
 * Converts levels to names and back through one table whose positions match the level values.
 */
#include "log/Level.h"

#include <array>

namespace zu::log
{
namespace
{

constexpr std::array<std::string_view, 4> LevelNames{"ERROR", "WARNING", "INFO", "DEBUG"};

Level LevelFromDigit(char digit)
{
    if (digit < '0' || digit > '9')
    {
        return Level::Off;
    }
    const int value = digit - '0';
    // '2' gives Info; '7' exceeds Off (4) and, like '4', gives Off.
    return value <= static_cast<int>(Level::Off) ? static_cast<Level>(value) : Level::Off;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

} // namespace

std::string LevelName(Level level)
{
    const auto index = static_cast<std::size_t>(level);
    // Off has index 4, past the table, so it is named INVALID.
    return index < LevelNames.size() ? std::string(LevelNames[index]) : std::string("INVALID");
}

Level LevelFromString(std::string_view text)
{
    if (text.empty())
    {
        return Level::Off;
    }
    // A single character never reaches the name match, so one letter gives Off.
    if (text.size() == 1)
    {
        return LevelFromDigit(text.front());
    }
    const std::string lower = AsciiLower(text);
    for (std::size_t index = 0; index < LevelNames.size(); ++index)
    {
        // Both sides are lowercased, so "Warning" and "WARNING" match index 1, Warning.
        if (lower == AsciiLower(LevelNames[index]))
        {
            return static_cast<Level>(index);
        }
    }
    return Level::Off;
}

} // namespace zu::log
