/*
 * Turns a layer into USD's text format. WriteUsdaText writes the header, then the layer fields,
 * then each root prim after an empty line, and WritePrim writes each attribute's declaration,
 * default and time samples. Values go through ValueAppender, a visitor that appends into an
 * existing string with numbers from FormatDoubleTo and FormatFloatTo and tokens from
 * QuoteUsdaString. Time-sample lines are built in one string reused across samples and each goes
 * out in a single stream write.
 */
#include "export/outputs/usd/UsdaText.h"

#include <array>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace zu::dlvo::exporter::usd
{

namespace
{

constexpr const char* kIndent = "    ";

// FormatDoubleTo returns the end of what it wrote, so append copies exactly those characters from
// a stack buffer of the documented maximum size.
void AppendDouble(std::string& text, double value)
{
    char number[kMaxNumberTextSize];
    text.append(number, FormatDoubleTo(number, value));
}

void AppendFloat(std::string& text, float value)
{
    char number[kMaxNumberTextSize];
    text.append(number, FormatFloatTo(number, value));
}

// "(a, b, ...)" with each element appended by append(text, element).
template <typename Sequence, typename AppendElement>
void AppendTuple(std::string& text, const Sequence& elements, AppendElement append)
{
    // E.g. a Float2 {1, 2.5} becomes "(1, 2.5)"; an empty sequence gives "()".
    text += '(';
    bool first = true;
    for (const auto& element : elements)
    {
        if (!first)
        {
            text += ", ";
        }
        first = false;
        append(text, element);
    }
    text += ')';
}

void AppendMatrix(std::string& text, const Matrix4dValue& value)
{
    // The identity comes out as "( (1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1) )", with
    // spaces inside the outer parentheses only.
    text += "( ";
    for (int row = 0; row < 4; ++row)
    {
        if (row > 0)
        {
            text += ", ";
        }
        // Copies one row of the flat row-major array so AppendTuple can iterate it.
        const std::array<double, 4> elements{value[row * 4], value[row * 4 + 1], value[row * 4 + 2],
                                             value[row * 4 + 3]};
        AppendTuple(text, elements, AppendDouble);
    }
    text += " )";
}

// Appends one value in the text format, with no string made per number.
struct ValueAppender
{
    std::string& text;

    void operator()(float value) const { AppendFloat(text, value); }
    void operator()(const Float2& value) const { AppendTuple(text, value, AppendFloat); }
    // E.g. "[(0, 0, 1, 0), (1, 0, 0, 1)]", or "[]" when empty.
    void operator()(const Float4Array& value) const
    {
        text += '[';
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            if (i > 0)
            {
                text += ", ";
            }
            AppendTuple(text, value[i], AppendFloat);
        }
        text += ']';
    }
    void operator()(const Matrix4dValue& value) const { AppendMatrix(text, value); }
    void operator()(const Token& value) const { text += QuoteUsdaString(value.text); }
    // Lets a whole Value be passed in: std::visit calls back into the overload for the held
    // alternative.
    void operator()(const Value& value) const { std::visit(*this, value); }
    // Same bracket layout as the float4 arrays, with each token quoted and escaped.
    void operator()(const TokenArray& value) const
    {
        text += '[';
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            if (i > 0)
            {
                text += ", ";
            }
            text += QuoteUsdaString(value[i].text);
        }
        text += ']';
    }
};

void AppendUsdaValue(std::string& text, const Value& value)
{
    ValueAppender{text}(value);
}

void WriteLayerFields(const Layer& layer, std::ostream& out)
{
    // Sorted by field name.
    std::vector<std::pair<const char*, std::string>> fields;
    if (!layer.documentation.empty())
    {
        fields.emplace_back("doc", QuoteUsdaString(layer.documentation));
    }
    if (layer.endTimeCode)
    {
        fields.emplace_back("endTimeCode", FormatDouble(*layer.endTimeCode));
    }
    if (layer.framesPerSecond)
    {
        fields.emplace_back("framesPerSecond", FormatDouble(*layer.framesPerSecond));
    }
    if (layer.startTimeCode)
    {
        fields.emplace_back("startTimeCode", FormatDouble(*layer.startTimeCode));
    }
    if (layer.upAxis)
    {
        fields.emplace_back("upAxis", QuoteUsdaString(*layer.upAxis));
    }
    // With no fields no parenthesised block is written, and the prims follow the header directly.
    if (fields.empty())
    {
        return;
    }
    out << "(\n";
    for (const auto& [name, value] : fields)
    {
        out << kIndent << name << " = " << value << "\n";
    }
    out << ")\n";
}

void WriteAttribute(const Attribute& attribute, std::ostream& out)
{
    // E.g. a uniform token[] attribute named xformOpOrder gives "uniform token[] xformOpOrder".
    const std::string declaration =
        std::string(attribute.variability == Variability::Uniform ? "uniform " : "") +
        std::string(GetTypeName(attribute.type)) + " " + attribute.name;
    // An attribute with neither a default nor samples is still declared; one with both gets two
    // lines, the default and then the .timeSamples block.
    if (attribute.defaultValue || attribute.timeSamples.empty())
    {
        out << kIndent << declaration;
        if (attribute.defaultValue)
        {
            out << " = " << FormatUsdaValue(*attribute.defaultValue);
        }
        out << "\n";
    }
    if (attribute.timeSamples.empty())
    {
        return;
    }
    out << kIndent << declaration << ".timeSamples = {\n";
    // One line per sample, laid out in a text kept across the samples.
    std::string line;
    // values[i] below is paired with times[i], so the values must have the same length and order
    // as the times.
    const auto times = attribute.timeSamples.Times();
    // Generic so that std::visit instantiates it for whichever vector the samples hold, giving
    // each sample typed access without a variant dispatch per sample.
    const auto writeLines = [&line, &times, &out](const auto& values)
    {
        const ValueAppender append{line};
        for (std::size_t i = 0; i < times.size(); ++i)
        {
            // assign resets the line while keeping its capacity; e.g. time 1 with the float 2.5
            // gives "        1: 2.5,\n".
            line.assign(kIndent).append(kIndent);
            AppendDouble(line, times[i]);
            line += ": ";
            append(values[i]);
            line += ",\n";
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
        }
    };
    std::visit(writeLines, attribute.timeSamples.Values());
    out << kIndent << "}\n";
}

void WritePrim(const PrimSpec& prim, std::ostream& out)
{
    // The prim's comment, when present, goes into a parenthesised metadata block before the body.
    out << "def " << prim.GetTypeName() << " " << QuoteUsdaString(prim.GetName());
    if (!prim.GetComment().empty())
    {
        out << " (\n" << kIndent << QuoteUsdaString(prim.GetComment()) << "\n)";
    }
    out << "\n{\n";
    for (const Attribute& attribute : prim.GetAttributes())
    {
        WriteAttribute(attribute, out);
    }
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
            // Other bytes below 0x20 become \x and two hex digits, e.g. 0x01 gives "\x01"; bytes
            // from 0x80 up pass unchanged because the unsigned char cast puts them above 0x20.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
                quoted += escaped;
            }
            else
            {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

std::string FormatUsdaValue(const Value& value)
{
    std::string text;
    AppendUsdaValue(text, value);
    return text;
}

void WriteUsdaText(const Layer& layer, std::ostream& out)
{
    out << "#usda 1.0\n";
    WriteLayerFields(layer, out);
    for (const PrimSpec& prim : layer.rootPrims)
    {
        out << "\n";
        WritePrim(prim, out);
    }
    // Even a layer with no prims ends with an empty line after the header or fields.
    out << "\n";
}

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
