/*
 * Writes a layer to a file in the format found from the file's extension, or to a string as text.
 * ExportLayer creates the parent folders, writes to a temporary sibling and renames it over the
 * target, so the target is replaced only after a complete write. Failures remove the temporary and
 * return false; exceptions are caught rather than passed on.
 */
#include "LayerExport.h"

#include "TemporarySibling.h"
#include "UsdaText.h"

#include <fstream>
#include <sstream>

namespace zu::usd
{

namespace
{

bool CreateParentFolders(const std::filesystem::path& path)
{
    const std::filesystem::path parent = path.parent_path();
    if (parent.empty())
        return true;
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    // The is_directory check confirms that the parent ends up as a folder, not something else
    // under that path.
    return !error && std::filesystem::is_directory(parent, error);
}

bool WriteFile(const FileFormat& format, const Layer& layer, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    if (!format.WriteToStream(layer, out))
        return false;
    out.close();
    // close flushes the buffered text, and a failed flush sets failbit, so the state is checked
    // after closing.
    return !out.fail();
}

void RemoveQuietly(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

bool ExportLayer(const Layer& layer, const std::filesystem::path& path, const FileFormatRegistry& registry)
{
    const auto format = registry.FindByExtension(path.extension().string());
    // An empty filename covers a path such as one ending in a separator.
    if (!format || path.filename().empty() || !CreateParentFolders(path))
        return false;

    std::filesystem::path temporary;
    try
    {
        temporary = MakeTemporarySibling(path);
        if (!WriteFile(*format, layer, temporary))
        {
            RemoveQuietly(temporary);
            return false;
        }
        std::error_code error;
        // std::filesystem::rename replaces an existing file at path, which is what makes the final
        // step a single replacement.
        std::filesystem::rename(temporary, path, error);
        if (error)
            RemoveQuietly(temporary);
        return !error;
    }
    catch (const std::exception&)
    {
        if (!temporary.empty())
            RemoveQuietly(temporary);
        return false;
    }
}

bool ExportLayerToString(const Layer& layer, std::string& text)
{
    try
    {
        std::ostringstream out;
        // Always the text format, whatever the registry holds.
        WriteUsdaText(layer, out);
        if (!out)
            return false;
        text = std::move(out).str();
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace zu::usd
