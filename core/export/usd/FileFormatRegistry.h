#pragma once

// How a file format plugs in:
//   1. Implement zu::usd::FileFormat (FileFormat.h): WriteToStream writes a whole layer to a stream.
//   2. Register it under its extensions: registry.Register({"abc"}, std::make_shared<MyFormat>()).
// The default registry (CreateDefaultFileFormatRegistry) holds "usda" and "usd" (both write text) and,
// when the build has the Alembic layer (CMake target ZuAlembicLayer), whatever
// RegisterAlembicFileFormat adds ("abc"). That function is defined in core/export/alembic; it is
// called only when that target exists, so the USD layer builds without it. "usdc" has no writer.
// Tests build their own registry (drop "abc", register a failing writer) and pass it down.

#include "FileFormat.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zu::usd
{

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

// A registry with every format this build can write.
FileFormatRegistry CreateDefaultFileFormatRegistry();

// The registry shared by default: created once on first use, never changed afterwards.
std::shared_ptr<const FileFormatRegistry> GetDefaultFileFormatRegistry();

// Defined by the Alembic layer: registers its writer ("abc"). Called by CreateDefaultFileFormatRegistry
// only when the build has that layer.
void RegisterAlembicFileFormat(FileFormatRegistry& registry);

} // namespace zu::usd
