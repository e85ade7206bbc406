#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zu::log
{

// Severity of a record; lower values are more severe. `Off` is only a filter
// setting that lets nothing pass, never the level of a record. Any other value
// may still arrive from outside and is named "INVALID".
enum class Level : std::uint8_t
{
    Error = 0,
    Warning = 1,
    Info = 2,
    Debug = 3,
    Off = 4,
};

// "ERROR", "WARNING", "INFO", "DEBUG", else "INVALID".
std::string LevelName(Level level);

// Parses a configured level: one digit 0-4 is that level, 5-9 give Off; else
// "error", "warning", "info" or "debug" without regard to ASCII case; anything
// else (blanks included) gives Off.
Level LevelFromString(std::string_view text);

} // namespace zu::log
