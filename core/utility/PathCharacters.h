#pragma once

#include <string>
#include <string_view>

namespace zu::utility
{

/// Below 128.
bool IsAscii(char32_t codePoint);

/// Forbidden in a path element: non-ASCII, control characters and < > : " / \ | ? *.
bool IsInvalidPathCharacter(char32_t codePoint);

/// The strict name rule: only ASCII letters, digits and ( . _ - ) are allowed.
bool IsInvalidNameCharacter(char32_t codePoint);

bool IsDotOrDotDot(std::u32string_view text);

/// "." and "..", or a non-empty element without forbidden characters that ends in neither '.' nor ' '.
bool IsValidPathElement(std::u32string_view element);

/// As above for UTF-8 text; invalid sequences are skipped before the test.
bool IsValidPathElement(std::string_view element);

/// Not empty, and "." or "..", or made only of characters the strict name rule allows.
bool IsValidSimpleName(std::u32string_view name);

/// "path is invalid. " followed by the rule the user has to follow.
std::string GetInvalidPathMessage();

} // namespace zu::utility
