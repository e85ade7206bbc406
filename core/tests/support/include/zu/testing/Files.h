#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zu::testing
{

// The whole content of a file; throws when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
// The whole content of a file, or "" when there is none to read.
std::string ReadFileIfPresent(const std::filesystem::path& path);
// Writes (replaces) a file; throws when it cannot be written.
void WriteWholeFile(const std::filesystem::path& path, std::string_view text);
// The lines of a file without their line ends; none when it cannot be read.
std::vector<std::string> ReadLines(const std::filesystem::path& path);
// The lines of a text without their line ends.
std::vector<std::string> SplitLines(const std::string& text);
// The entries directly inside a folder, in no particular order; none when it cannot be read.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);
// Permission checks do not hold for the superuser; tests of them skip there.
bool IsRunningAsRoot();

} // namespace zu::testing
