#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zu::utility
{

/// UTF-8 to UTF-32. Invalid sequences are skipped, so broken input still yields its valid characters.
std::u32string Utf8ToUtf32(std::string_view text);

/// UTF-8 to UTF-32 with every invalid byte turned into U+FFFD, so that it is never mistaken for ASCII.
std::u32string Utf8ToUtf32Replacing(std::string_view text);

/// UTF-32 to UTF-8. Surrogates and values above U+10FFFF are skipped.
std::string Utf32ToUtf8(std::u32string_view text);

/// The number of UTF-16 code units the text would take: a character above U+FFFF counts two, an invalid
/// byte one.
std::size_t CountUtf16Units(std::string_view utf8);

} // namespace zu::utility
