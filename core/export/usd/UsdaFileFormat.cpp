/*
 * Writes a layer as USDA text and reports whether the stream stayed good.
 */
#include "UsdaFileFormat.h"

#include "UsdaText.h"

namespace zu::usd
{

bool UsdaFileFormat::WriteToStream(const Layer& layer, std::ostream& out) const
{
    WriteUsdaText(layer, out);
    return static_cast<bool>(out);
}

} // namespace zu::usd
