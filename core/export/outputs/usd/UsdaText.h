#pragma once

#include "export/outputs/usd/UsdLayer.h"

#include <ostream>
#include <string>

namespace zu::dlvo::exporter::usd
{

// Writes the layer in USD's text format ("#usda 1.0"), laid out exactly as USD lays it out: layer fields
// sorted by name, properties in dictionary order, time samples in ascending time, each followed by a
// comma, and an empty line after the last prim.
void WriteUsdaText(const Layer& layer, std::ostream& out);

// A text in double quotes with backslash escapes for quotes, backslashes and control characters.
std::string QuoteUsdaString(const std::string& text);

// One value in the text format.
std::string FormatUsdaValue(const Value& value);

} // namespace zu::dlvo::exporter::usd
