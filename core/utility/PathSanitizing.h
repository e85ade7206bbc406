#pragma once

#include "error/Error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zu::utility
{

/// Every '\' becomes '/', and trailing '/' are removed while more than one character is left.
void NormalizePath(std::filesystem::path& path);

/// Makes an output path usable: normalises it and repairs the part that does not exist yet. A
/// replacement of 0, or one that is itself forbidden, removes offending characters instead.
zu::error::Error SanitizePath(std::filesystem::path& path, char replacement);

/// Repairs only the elements of the path that do not exist yet.
void SanitizeMissingPathPart(std::filesystem::path& path, char replacement);

/// Separators to '/', then trailing '/' and "/." removed, keeping at least one character.
void TidyPathEnd(std::filesystem::path& path);

/// Repairs every element after the root; elements that come out empty are dropped.
std::filesystem::path SanitizeRelativePath(const std::filesystem::path& path, char replacement);

/// Repairs one element under the path-character rule.
std::u32string SanitizePathElement(std::u32string_view element, char replacement);

/// Removes trailing '.' and ' ', except from "." and "..".
void TrimTrailingDotsAndSpaces(std::u32string& text);

/// Repairs a name under the strict name rule; no trimming.
std::u32string SanitizeNameStrict(std::u32string_view name, char replacement);

/// `SanitizePathElement` on UTF-8 text; invalid UTF-8 bytes are dropped.
std::string SanitizeFileName(std::string_view name, char replacement);

} // namespace zu::utility
