#include "utility/FileReading.h"

#include <fstream>
#include <system_error>

namespace zu::utility
{
namespace
{

/// Checked before opening: opening a FIFO would block, and a folder opens "good" on some systems.
bool IsRegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::status(path, error));
}

/// Line ends as text-mode reading gives them on the platform the files come from.
std::string ToLfLineEnds(std::string text)
{
    std::string::size_type kept = 0;
    for (std::string::size_type i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        {
            continue;
        }
        text[kept++] = text[i];
    }
    text.resize(kept);
    return text;
}

bool HasMatchingExtension(const std::filesystem::path& path, std::string_view extension)
{
    if (!path.has_extension() || extension.empty())
    {
        return true;
    }
    return ToLower("." + std::string(extension)) == ToLower(path.extension().string());
}

} // namespace

std::optional<std::string> ReadFile(const std::string& path)
{
    try
    {
        if (!IsRegularFile(path))
        {
            return std::nullopt;
        }
        std::ifstream stream(path, std::ios::binary);
        if (!stream.good())
        {
            return std::nullopt;
        }
        // Read in blocks instead of sizing from the end position, which is meaningless for special files.
        std::string text;
        std::string block(64 * 1024, '\0');
        while (stream.read(block.data(), static_cast<std::streamsize>(block.size())) || stream.gcount() > 0)
        {
            text.append(block.data(), static_cast<std::size_t>(stream.gcount()));
        }
        if (stream.bad())
        {
            return std::nullopt;
        }
        return ToLfLineEnds(std::move(text));
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

std::optional<std::string> ReadFileWithExtension(const std::filesystem::path& path,
                                                 std::string_view extension)
{
    if (!HasMatchingExtension(path, extension) || !IsRegularFile(path))
    {
        return std::nullopt;
    }
    return ReadFile(path.string());
}

std::string ToLower(std::string text)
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

} // namespace zu::utility
