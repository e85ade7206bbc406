/*
 * Writes a layer as text and registers two instances of the text format, one under "usda" and one
 * under "usd", each keeping that extension as its format id.
 */
#include "export/outputs/usd/UsdaFileFormat.h"

#include "export/outputs/usd/UsdaText.h"

#include <memory>

namespace zu::dlvo::exporter::usd
{

bool UsdaFileFormat::WriteToStream(const Layer& layer, std::ostream& out) const
{
    WriteUsdaText(layer, out);
    return static_cast<bool>(out);
}

void RegisterUsdaFileFormat(FileFormatRegistry& registry)
{
    registry.Register({"usda"}, std::make_shared<UsdaFileFormat>("usda"));
    registry.Register({"usd"}, std::make_shared<UsdaFileFormat>("usd"));
}

} // namespace zu::dlvo::exporter::usd
