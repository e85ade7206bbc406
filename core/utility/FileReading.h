#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zu::utility
{

/// The whole regular file at `path`, with CR LF line ends turned into LF; empty when the path is no
/// regular file or cannot be read. Never throws for file-system reasons.
std::optional<std::string> ReadFile(const std::string& path);

/// `ReadFile` of a regular file whose extension matches `extension` (given without the dot, compared
/// without regard to ASCII case). A path without extension, or an empty `extension`, always matches.
std::optional<std::string> ReadFileWithExtension(const std::filesystem::path& path,
                                                 std::string_view extension);

/// Copy with every ASCII capital lower-cased; other bytes are kept.
std::string ToLower(std::string text);

} // namespace zu::utility
