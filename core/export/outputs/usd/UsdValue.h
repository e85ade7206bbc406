#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zu::dlvo::exporter::usd
{

// The value types a camera layer holds, with their names in the text format.
enum class ValueType
{
    Float,       // "float"
    Float2,      // "float2"
    Float4Array, // "float4[]"
    Matrix4d,    // "matrix4d"
    Token,       // "token"
    TokenArray,  // "token[]"
};

std::string_view GetTypeName(ValueType type);

using Float2 = std::array<float, 2>;
using Float4 = std::array<float, 4>;
using Float4Array = std::vector<Float4>;
// Sixteen doubles, row after row (row-vector convention: the translation is in the last row).
using Matrix4dValue = std::array<double, 16>;

// A token is an interned name in USD; here it is its text, kept apart from plain strings so the
// value says which type it is.
struct Token
{
    std::string text;
    bool operator==(const Token&) const = default;
};
using TokenArray = std::vector<Token>;

// One authored value. The alternative's index follows ValueType's order.
using Value = std::variant<float, Float2, Float4Array, Matrix4dValue, Token, TokenArray>;

// The type of the value's alternative.
ValueType GetValueType(const Value& value);

} // namespace zu::dlvo::exporter::usd
