#pragma once

// How a file format plugs in:
//   1. Implement usd::FileFormat (FileFormat.h): WriteToStream writes a whole layer to a stream.
//   2. Register it under its extensions: registry.Register({"abc"}, std::make_shared<MyFormat>()).
// This layer brings the text format (RegisterUsdaFileFormat, UsdaFileFormat.h); other writers bring their
// own register function, and whoever saves a stage builds the registry of the formats it offers (the
// camera stage's: usda, usd and abc). "usdc" has no writer. Tests build their own registry (drop "abc",
// register a failing writer) and pass it down.

#include "export/outputs/usd/FileFormat.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter::usd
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

} // namespace zu::dlvo::exporter::usd
