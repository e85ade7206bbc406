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

// A 4x4 double matrix in the row-vector convention (points are rows, the translation is the last row).
// Products and the inverse keep USD's operation order, so results match USD's bit for bit.
class Matrix4d
{
public:
    // The identity.
    Matrix4d();
    explicit Matrix4d(const std::array<std::array<double, 4>, 4>& rows);

    static Matrix4d Identity() { return Matrix4d(); }

    double operator()(int row, int column) const { return m_[row][column]; }
    double& operator()(int row, int column) { return m_[row][column]; }

    // Each element is the sum over k = 0..3, in that order, of this(row, k) * other(k, column).
    Matrix4d operator*(const Matrix4d& other) const;

    // The inverse through 3x3 cofactors. When |determinant| <= eps (a NaN included) the result is
    // diag(FLT_MAX, FLT_MAX, FLT_MAX, 1). The determinant goes to *determinant when given.
    Matrix4d GetInverse(double* determinant = nullptr, double eps = 0.0) const;

    // Diagonal (s, s, s, 1), zeros elsewhere.
    Matrix4d& SetScale(double s);

    // The sixteen values row after row.
    Matrix4dValue ToValue() const;
    static Matrix4d FromValue(const Matrix4dValue& value);

    bool operator==(const Matrix4d& other) const { return m_ == other.m_; }

private:
    std::array<std::array<double, 4>, 4> m_;
};

} // namespace zu::dlvo::exporter::usd
