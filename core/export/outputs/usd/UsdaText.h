#pragma once

#include "export/outputs/usd/LayerExport.h"
#include "export/outputs/usd/UsdStage.h"

#include <cstddef>
#include <ostream>
#include <string>

namespace zu::dlvo::exporter::usd
{

// Numbers as the text format writes them: the shortest digits that read back to the same value of the
// number's own type; decimal notation for decimal exponents -6 <= e < 15, otherwise "1.5e-7" /
// "1.8446744073709552e19" (no "+", no leading zeros in the exponent); integers without ".0"; "-0" for
// negative zero; "inf", "-inf" and "nan". Independent of the locale.
std::string FormatDouble(double value);
std::string FormatFloat(float value);

// The same text written at `out`, which has room for kMaxNumberTextSize characters; the end of the
// text (no terminating zero).
constexpr std::size_t kMaxNumberTextSize = 48;
char* FormatDoubleTo(char* out, double value);
char* FormatFloatTo(char* out, float value);

// Writes the layer in USD's text format ("#usda 1.0"), laid out exactly as USD lays it out: layer fields
// sorted by name, properties in dictionary order, time samples in ascending time, each followed by a
// comma, and an empty line after the last prim.
void WriteUsdaText(const Layer& layer, std::ostream& out);

// A text in double quotes with backslash escapes for quotes, backslashes and control characters.
std::string QuoteUsdaString(const std::string& text);

// One value in the text format.
std::string FormatUsdaValue(const Value& value);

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
