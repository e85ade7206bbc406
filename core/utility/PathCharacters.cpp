/*
 * Implements two character rules on decoded code points: a looser path-element rule and a strict
 * name rule. Both reject every non-ASCII code point first. The element and name checks build on
 * these rules and treat "." and ".." specially.
 */
#include "utility/PathCharacters.h"

#include "utility/Utf.h"

#include <algorithm>

namespace zu::utility
{
namespace
{

// Control characters below 32 are rejected by a separate comparison, not by this list.
constexpr std::u32string_view kForbiddenPathCharacters = U"<>:\"/\\|?*";
constexpr std::u32string_view kAllowedNamePunctuation = U"()._-";

bool IsAsciiLetterOrDigit(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

} // namespace

bool IsAscii(char32_t codePoint)
{
    return codePoint < 128;
}

bool IsInvalidPathCharacter(char32_t codePoint)
{
    // For example U+00E9 fails the first test, a tab (9) the second and '?' the list; DEL (127)
    // passes all three.
    return !IsAscii(codePoint) || codePoint < 32 ||
           kForbiddenPathCharacters.find(codePoint) != std::u32string_view::npos;
}

bool IsInvalidNameCharacter(char32_t codePoint)
{
    if (!IsAscii(codePoint))
    {
        return true;
    }
    // A space is invalid here although the path rule allows it.
    return !IsAsciiLetterOrDigit(codePoint) &&
           kAllowedNamePunctuation.find(codePoint) == std::u32string_view::npos;
}

bool IsDotOrDotDot(std::u32string_view text)
{
    return text == U"." || text == U"..";
}

bool IsValidPathElement(std::u32string_view element)
{
    // "." and ".." are accepted before the trailing-dot test, which would otherwise reject both.
    if (IsDotOrDotDot(element))
    {
        return true;
    }
    if (element.empty() || std::ranges::any_of(element, IsInvalidPathCharacter))
    {
        return false;
    }
    // "a." and "a " fail here, while "a.b" passes.
    return element.back() != U'.' && element.back() != U' ';
}

bool IsValidPathElement(std::string_view element)
{
    return IsValidPathElement(Utf8ToUtf32(element));
}

bool IsValidSimpleName(std::u32string_view name)
{
    // Needed because none_of over an empty name would be true.
    if (name.empty())
    {
        return false;
    }
    return IsDotOrDotDot(name) || std::ranges::none_of(name, IsInvalidNameCharacter);
}

std::string GetInvalidPathMessage()
{
    return "path is invalid. Allowable characters are anything except 0x0-0x1F, '<', '>', ':', '\"', '/', "
           "'\\', "
           "'*', '?' and '|'. A trailing space or period is also forbidden";
}

} // namespace zu::utility
