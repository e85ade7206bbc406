#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zu::utility
{

/// The path's text with every '\' turned into '/', decoded from UTF-8. Bytes that are no valid UTF-8
/// become U+FFFD, so the character rules reject them instead of overlooking them.
std::u32string PathToUtf32(const std::filesystem::path& path);

/// The path of a UTF-32 text, encoded as UTF-8.
std::filesystem::path Utf32ToPath(std::u32string_view text);

/// Copy of the text without its trailing backslashes.
std::u32string StripTrailingBackslashes(std::u32string_view text);

} // namespace zu::utility
