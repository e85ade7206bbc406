#pragma once

#include <string>

namespace zu::containers
{

namespace text
{

// The word parser: the whole text, lower-cased in ASCII only and untrimmed, against the true words
// "yes", "y", "true", "1", "enabled" and the false words "no", "n", "false", "0", "disabled".
// Any other text throws std::bad_cast.
bool ParseBoolWord(const std::string& text);

} // namespace text

// The word parser for a result type: true/false, or exactly 1 and 0 of a numeric type.
template <typename R>
R ParseBool(const std::string& text)
{
    return text::ParseBoolWord(text) ? R{1} : R{0};
}

} // namespace zu::containers
