#pragma once

#include "export/outputs/usd/FileFormat.h"
#include "export/outputs/usd/FileFormatRegistry.h"

#include <string>

namespace zu::dlvo::exporter::usd
{

// USD's text format. Registered as "usda" and, because a ".usd" file may hold text, also as "usd".
class UsdaFileFormat final : public FileFormat
{
public:
    explicit UsdaFileFormat(std::string formatId = "usda") : formatId_(std::move(formatId)) {}

    std::string_view GetFormatId() const override { return formatId_; }
    bool WriteToStream(const Layer& layer, std::ostream& out) const override;

private:
    std::string formatId_;
};

// Registers the text format as "usda" and "usd".
void RegisterUsdaFileFormat(FileFormatRegistry& registry);

} // namespace zu::dlvo::exporter::usd
