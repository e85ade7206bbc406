#include "export/outputs/usd/LayerExport.h"

#include "export/outputs/usd/UsdaText.h"

#include "utility/WholeFile.h"

#include <sstream>

namespace zu::dlvo::exporter::usd
{

namespace
{

bool CreateParentFolders(const std::filesystem::path& path, std::string* reason)
{
    const std::filesystem::path parent = path.parent_path();
    if (parent.empty())
    {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(parent, error);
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
    const auto format = registry.FindByExtension(path.extension().string());
    if (!format || path.filename().empty() || !CreateParentFolders(path, reason))
    {
        return false;
    }

    try
    {
        const auto write = [&format, &layer](std::ostream& out) { return format->WriteToStream(layer, out); };
        return utility::WriteFileWhole(path, write, reason) == utility::WholeFileWrite::Written;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool ExportLayerToString(const Layer& layer, std::string& text)
{
    try
    {
        std::ostringstream out;
        WriteUsdaText(layer, out);
        if (!out)
        {
            return false;
        }
        text = std::move(out).str();
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace zu::dlvo::exporter::usd
