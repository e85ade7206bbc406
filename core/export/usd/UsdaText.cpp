/*
 * Renders a layer as USDA text: a "#usda 1.0" header, the layer's metadata fields in parentheses,
 * then each root prim as a def block with its attributes. Values are formatted by visiting the
 * Value variant. Numbers come from NumberText, and strings and tokens are quoted by
 * QuoteUsdaString. Everything goes straight to the stream, so a caller checks the stream state
 * afterwards.
 */
#include "UsdaText.h"

#include "NumberText.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace zu::usd
{

namespace
{

constexpr const char* kIndent = "    ";

template <typename Sequence, typename FormatElement>
std::string Join(const Sequence& elements, FormatElement format)
{
    std::string text;
    for (const auto& element : elements)
    {
        if (!text.empty())
            text += ", ";
        text += format(element);
    }
    return text;
}

std::string FormatFloat4(const Float4& value)
{
    return "(" + Join(value, FormatFloat) + ")";
}

std::string FormatMatrix(const Matrix4dValue& value)
{
    // Reads the 16 values row after row, four per row, giving "( (a, b, c, d), (e, f, g, h), ...
    // )".
    std::vector<std::string> rows;
    for (int row = 0; row < 4; ++row)
    {
        const std::vector<double> elements(value.begin() + row * 4, value.begin() + row * 4 + 4);
        rows.push_back("(" + Join(elements, FormatDouble) + ")");
    }
    return "( " + Join(rows, [](const std::string& row) { return row; }) + " )";
}

struct ValueFormatter
{
    std::string operator()(float value) const { return FormatFloat(value); }
    std::string operator()(const Float2& value) const { return "(" + Join(value, FormatFloat) + ")"; }
    std::string operator()(const Float4Array& value) const { return "[" + Join(value, FormatFloat4) + "]"; }
    std::string operator()(const Matrix4dValue& value) const { return FormatMatrix(value); }
    std::string operator()(const Token& value) const { return QuoteUsdaString(value.text); }
    std::string operator()(const TokenArray& value) const
    {
        return "[" + Join(value, [](const Token& token) { return QuoteUsdaString(token.text); }) + "]";
    }
};

void WriteLayerFields(const Layer& layer, std::ostream& out)
{
    // Sorted by field name.
    std::vector<std::pair<const char*, std::string>> fields;
    // Appending in this fixed order keeps the fields sorted without a sort; an empty documentation
    // string counts as absent.
    if (!layer.documentation.empty())
        fields.emplace_back("doc", QuoteUsdaString(layer.documentation));
    if (layer.endTimeCode)
        fields.emplace_back("endTimeCode", FormatDouble(*layer.endTimeCode));
    if (layer.framesPerSecond)
        fields.emplace_back("framesPerSecond", FormatDouble(*layer.framesPerSecond));
    if (layer.startTimeCode)
        fields.emplace_back("startTimeCode", FormatDouble(*layer.startTimeCode));
    if (layer.upAxis)
        fields.emplace_back("upAxis", QuoteUsdaString(*layer.upAxis));
    // A layer with no fields writes no parenthesised block at all.
    if (fields.empty())
        return;
    out << "(\n";
    for (const auto& [name, value] : fields)
        out << kIndent << name << " = " << value << "\n";
    out << ")\n";
}

void WriteAttribute(const Attribute& attribute, std::ostream& out)
{
    const std::string declaration =
        std::string(attribute.variability == Variability::Uniform ? "uniform " : "") +
        std::string(GetTypeName(attribute.type)) + " " + attribute.name;
    // The plain declaration is written when there is a default, or when there are no samples so
    // the attribute still appears; an attribute with both gets a default line and a .timeSamples
    // line.
    if (attribute.defaultValue || attribute.timeSamples.empty())
    {
        out << kIndent << declaration;
        if (attribute.defaultValue)
            out << " = " << FormatUsdaValue(*attribute.defaultValue);
        out << "\n";
    }
    if (attribute.timeSamples.empty())
        return;
    out << kIndent << declaration << ".timeSamples = {\n";
    for (const auto& [time, value] : attribute.timeSamples)
        out << kIndent << kIndent << FormatDouble(time) << ": " << FormatUsdaValue(value) << ",\n";
    out << kIndent << "}\n";
}

void WritePrim(const PrimSpec& prim, std::ostream& out)
{
    out << "def " << prim.GetTypeName() << " " << QuoteUsdaString(prim.GetName());
    // A non-empty comment goes in the prim's metadata parentheses as a bare quoted string.
    if (!prim.GetComment().empty())
        out << " (\n" << kIndent << QuoteUsdaString(prim.GetComment()) << "\n)";
    out << "\n{\n";
    for (const Attribute& attribute : prim.GetAttributes())
        WriteAttribute(attribute, out);
    out << "}\n";
}

} // namespace

std::string QuoteUsdaString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            // Other control bytes become \xNN with two lowercase hex digits; bytes from 0x80 up
            // pass through unchanged, so UTF-8 text stays intact.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
                quoted += escaped;
            }
            else
                quoted += c;
        }
    }
    return quoted + "\"";
}

std::string FormatUsdaValue(const Value& value)
{
    return std::visit(ValueFormatter{}, value);
}

void WriteUsdaText(const Layer& layer, std::ostream& out)
{
    out << "#usda 1.0\n";
    WriteLayerFields(layer, out);
    for (const PrimSpec& prim : layer.rootPrims)
    {
        // A blank line precedes every prim, and one more ends the file.
        out << "\n";
        WritePrim(prim, out);
    }
    out << "\n";
}

} // namespace zu::usd
