#pragma once

// How a file format plugs in:
//   1. Implement usd::FileFormat (below): WriteToStream writes a whole layer to a stream.
//   2. Register it under its extensions: registry.Register({"abc"}, std::make_shared<MyFormat>()).
// This layer brings the text format (RegisterUsdaFileFormat, UsdaText.h); other writers bring their
// own register function, and whoever saves a stage builds the registry of the formats it offers (the
// export's, in core/export/StageFormatRegistry.cpp: usda, usd and abc). "usdc" has no writer. Tests build
// their own registry (drop "abc", register a failing writer) and pass it down.

#include "export/outputs/usd/UsdStage.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter::usd
{

// A file format that can write a layer. Implementations are stateless and may be shared between
// threads. The top of this file says how a format plugs in.
class FileFormat
{
public:
    virtual ~FileFormat() = default;

    // A short name for messages, e.g. "usda".
    virtual std::string_view GetFormatId() const = 0;

    // Writes the whole layer to `out`, a seekable binary file stream positioned at 0 (the caller
    // writes it to a temporary file and renames it into place only when this returns true and the
    // stream is still good). Returns false when the layer cannot be written in this format.
    virtual bool WriteToStream(const Layer& layer, std::ostream& out) const = 0;
};

class FileFormatRegistry
{
public:
    // Adds or replaces the format of each extension (given with or without the dot, any case).
    void Register(std::initializer_list<std::string_view> extensions,
                  std::shared_ptr<const FileFormat> format);
    // Removes the format of one extension; nothing when none is registered.
    void Remove(std::string_view extension);

    // The format of an extension, compared without case and with or without a leading dot; null when
    // none is registered (also for an empty extension).
    std::shared_ptr<const FileFormat> FindByExtension(std::string_view extension) const;

    // The registered extensions, lower case and without dots, in registration order.
    std::vector<std::string> GetExtensions() const;

private:
    struct Entry
    {
        std::string extension;
        std::shared_ptr<const FileFormat> format;
    };
    std::vector<Entry> entries_;
};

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
