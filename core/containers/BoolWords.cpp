/*
 * Parses a boolean word: the text is lower-cased in ASCII and compared whole against a true list
 * and then a false list.
 */
#include "containers/BoolWords.h"

#include "containers/BadCast.h"

#include <array>
#include <string_view>

namespace zu::containers::text
{

namespace
{

// Matching is exact, so "yes " or " 1" matches nothing.
constexpr std::array<std::string_view, 5> trueWords{"yes", "y", "true", "1", "enabled"};
constexpr std::array<std::string_view, 5> falseWords{"no", "n", "false", "0", "disabled"};

// Only 'A' to 'Z' change, as tolower does in the classic locale, whatever the process locale is.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool IsOneOf(std::string_view text, const std::array<std::string_view, 5>& words)
{
    for (std::string_view word : words)
    {
        if (text == word)
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool ParseBoolWord(const std::string& text)
{
    // For example, "ENABLED" becomes "enabled" and gives true, while "Oui" becomes "oui", matches
    // neither list and throws.
    const std::string lowered = LowerAscii(text);
    if (IsOneOf(lowered, trueWords))
    {
        return true;
    }
    if (IsOneOf(lowered, falseWords))
    {
        return false;
    }
    // ThrowBadCast is [[noreturn]], so no return statement is needed after it.
    ThrowBadCast();
}

} // namespace zu::containers::text
