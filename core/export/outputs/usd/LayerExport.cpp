/*
 * Saves a layer to disk through the format that its path's extension selects, or renders it as
 * text in memory. ExportLayer looks the format up in the registry, makes any missing parent
 * folders and hands the format's writer to WriteFileWhole. The registry functions here keep one
 * normalised entry per extension, as FileFormatRegistry.cpp does.
 */
#include "export/outputs/usd/LayerExport.h"

#include "export/outputs/usd/UsdaText.h"

#include "utility/WholeFile.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace zu::dlvo::exporter::usd
{

namespace
{

// Lower case, without a leading dot.
std::string NormalizedExtension(std::string_view extension)
{
    if (!extension.empty() && extension.front() == '.')
    {
        // One leading dot is dropped, so ".USDA" and "usda" give the same key.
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
        // Replacing rather than appending keeps lookups from finding a stale format first.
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
        return nullptr;
    }
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&key](const Entry& entry) { return entry.extension == key; });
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

namespace
{

bool CreateParentFolders(const std::filesystem::path& path, std::string* reason)
{
    const std::filesystem::path parent = path.parent_path();
    if (parent.empty())
    {
        // A bare file name has no parent, so the file goes in the current folder and there is
        // nothing to create.
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    // create_directories reports no error when the folder already exists, so the is_directory
    // check confirms the parent really is a folder.
    if (!error && std::filesystem::is_directory(parent, error))
    {
        return true;
    }
    if (reason != nullptr)
    {
        *reason = error ? error.message() : std::make_error_code(std::errc::not_a_directory).message();
    }
    return false;
}

} // namespace

bool ExportLayer(const Layer& layer, const std::filesystem::path& path, const FileFormatRegistry& registry,
                 std::string* reason)
{
    // extension() keeps its dot, e.g. ".usda"; the registry strips it when comparing.
    const auto format = registry.FindByExtension(path.extension().string());
    // When no format matches or the file name is empty, false comes back without touching
    // `reason`; only a folder failure fills it here.
    if (!format || path.filename().empty() || !CreateParentFolders(path, reason))
    {
        return false;
    }

    try
    {
        const auto write = [&format, &layer](std::ostream& out) { return format->WriteToStream(layer, out); };
        // Only a Written result counts as success; any other outcome of the whole-file write is
        // false.
        return utility::WriteFileWhole(path, write, reason) == utility::WholeFileWrite::Written;
    }
    catch (const std::exception&)
    {
        // An exception from the writer or the file helper becomes false, and this path leaves
        // `reason` as it was.
        return false;
    }
}

bool ExportLayerToString(const Layer& layer, std::string& text)
{
    try
    {
        std::ostringstream out;
        WriteUsdaText(layer, out);
        // Checked before `text` is assigned, so a failed stream leaves the caller's string
        // untouched.
        if (!out)
        {
            return false;
        }
        // Moving from the rvalue stream hands over its buffer rather than copying the text.
        text = std::move(out).str();
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace zu::dlvo::exporter::usd
