/*
 * File helpers for tests: whole-file read and write, line splitting, folder listing and a
 * superuser check.
 */
#include "zu/testing/Files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace zu::testing
{

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    // ReadWholeFile throws when the file cannot be opened, while ReadFileIfPresent returns an
    // empty string instead.
    if (!stream)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}

std::string ReadFileIfPresent(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream content;
    if (stream)
        content << stream.rdbuf();
    return content.str();
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.close();
    // The check comes after close, so a failure to flush the written bytes also throws.
    if (!stream)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    // getline drops each '\n', so a final newline adds no empty line; a file that cannot be opened
    // gives no lines.
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened gives an empty list; entries of every kind are listed, in the
    // iterator's order.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        files.push_back(entry.path());
    return files;
}

bool IsRunningAsRoot()
{
    // Compares the effective user id, the one permission checks use.
    return ::geteuid() == 0;
}

} // namespace zu::testing
