/*
 * Keeps an ordered list of extension–format pairs, each extension stored lower case without its
 * dot. Register replaces an earlier entry of the same extension, and lookups normalise the same
 * way.
 */
#include "export/outputs/usd/FileFormatRegistry.h"

#include <algorithm>
#include <cctype>

namespace zu::dlvo::exporter::usd
{

namespace
{

// Lower case, without a leading dot.
std::string NormalizedExtension(std::string_view extension)
{
    // Only one leading dot is dropped: ".ABC" becomes "abc", but "..abc" becomes ".abc".
    if (!extension.empty() && extension.front() == '.')
    {
        extension.remove_prefix(1);
    }
    std::string normalized(extension);
    std::transform(normalized.begin(), normalized.end(), normalized.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return normalized;
}

} // namespace

void FileFormatRegistry::Register(std::initializer_list<std::string_view> extensions,
                                  std::shared_ptr<const FileFormat> format)
{
    for (const std::string_view extension : extensions)
    {
        // Removing first keeps each extension at most once and moves a re-registered one to the
        // end of GetExtensions' order.
        Remove(extension);
        entries_.push_back({NormalizedExtension(extension), format});
    }
}

void FileFormatRegistry::Remove(std::string_view extension)
{
    const std::string key = NormalizedExtension(extension);
    std::erase_if(entries_, [&key](const Entry& entry) { return entry.extension == key; });
}

std::shared_ptr<const FileFormat> FileFormatRegistry::FindByExtension(std::string_view extension) const
{
    const std::string key = NormalizedExtension(extension);
    if (key.empty())
    {
        // An empty key, from "" or ".", gives null even if an empty extension had been registered.
        return nullptr;
    }
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&key](const Entry& entry) { return entry.extension == key; });
    // A linear search; the list holds one entry per extension, so the first match is the only one.
    return found == entries_.end() ? nullptr : found->format;
}

std::vector<std::string> FileFormatRegistry::GetExtensions() const
{
    std::vector<std::string> extensions;
    for (const Entry& entry : entries_)
    {
        extensions.push_back(entry.extension);
    }
    return extensions;
}

} // namespace zu::dlvo::exporter::usd
