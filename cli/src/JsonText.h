#pragma once

#include <string>
#include <string_view>

namespace zu::cli
{
// A copy of text with every occurrence of from replaced by to; inserted text is never searched again. An
// empty from changes nothing.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// The text escaped for the inside of a JSON string as the JSON writer escapes: \" \\ \b \t \n \f \r, other
// bytes below 0x20 as \u00XX; each byte that is no part of valid UTF-8 becomes U+FFFD.
std::string EscapeJsonText(std::string_view text);
} // namespace zu::cli
