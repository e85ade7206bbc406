#include "api/TagText.h"

#include "utility/PathSanitizing.h"

#include <algorithm>
#include <array>

namespace zu::dlvo
{
void ReplaceTag(std::string& text, std::string_view tag, std::string_view value)
{
    if (tag.empty())
    {
        return;
    }
    std::size_t position = text.find(tag);
    while (position != std::string::npos)
    {
        text.replace(position, tag.size(), value);
        // Searching on after the inserted value keeps a value that holds the tag from being expanded again.
        position = text.find(tag, position + value.size());
    }
}

std::string ToFileNameElement(std::string_view value)
{
    std::string element = utility::SanitizeFileName(value, '_');
    if (element == "." || element == "..")
    {
        std::ranges::replace(element, '.', '_');
    }
    return element;
}

std::string TimecodeTagText(const time::Timecode& timecode, bool forPath)
{
    // Room for the longest form, with hours wider than two digits should a value ever carry them.
    std::array<char, 64> buffer{};
    timecode.ToString(!forPath, !forPath, buffer.data());
    return buffer.data();
}
} // namespace zu::dlvo
