#pragma once

#include "export/outputs/usd/FileFormatRegistry.h"
#include "export/outputs/usd/UsdLayer.h"

#include <filesystem>
#include <string>

namespace zu::dlvo::exporter::usd
{

// Writes the layer to `path` in the format of the path's extension. Missing parent folders are created;
// the file is written to a temporary name in the same folder and renamed into place, so on any failure
// (no format, a folder that cannot be made, a writer that fails, a full disk) nothing is left behind and
// an existing file of that name stays as it was. Returns false on failure; `reason`, when given, then
// receives the operating system's words for a folder or file that could not be made or written.
bool ExportLayer(const Layer& layer, const std::filesystem::path& path, const FileFormatRegistry& registry,
                 std::string* reason = nullptr);

// The layer in the text format, into `text`. False (and `text` unchanged) when it cannot be made.
bool ExportLayerToString(const Layer& layer, std::string& text);

} // namespace zu::dlvo::exporter::usd
