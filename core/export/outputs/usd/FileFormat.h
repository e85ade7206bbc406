#pragma once

#include "export/outputs/usd/UsdLayer.h"

#include <ostream>
#include <string_view>

namespace zu::dlvo::exporter::usd
{

// A file format that can write a layer. Implementations are stateless and may be shared between
// threads. See FileFormatRegistry.h for how a format plugs in.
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

} // namespace zu::dlvo::exporter::usd
