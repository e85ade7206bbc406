/*
 * Maps value types to their text-format names and a variant to its type, and implements a 4x4
 * double matrix with identity construction, product, inverse, uniform scale and conversion to and
 * from a flat array of sixteen doubles. The inverse fills a cofactor table from 2x2 determinants
 * of two column pairs and takes the determinant from the first column. It then either scales the
 * transposed cofactors by the determinant's reciprocal or falls back to a scale matrix. ToValue
 * and FromValue use the same row-major layout, so a round trip keeps every element.
 */
#include "export/outputs/usd/UsdValue.h"

#include <cfloat>
#include <cmath>

namespace zu::dlvo::exporter::usd
{

std::string_view GetTypeName(ValueType type)
{
    switch (type)
    {
    case ValueType::Float:
        return "float";
    case ValueType::Float2:
        return "float2";
    case ValueType::Float4Array:
        return "float4[]";
    case ValueType::Matrix4d:
        return "matrix4d";
    case ValueType::Token:
        return "token";
    case ValueType::TokenArray:
        return "token[]";
    }
    // Reached only for a value outside the six enumerators, such as one cast from an integer.
    return "unknown";
}

ValueType GetValueType(const Value& value)
{
    // Relies on Value listing its alternatives in ValueType's order: a Token is alternative 4,
    // which casts to ValueType::Token, so reordering either list breaks the mapping.
    return static_cast<ValueType>(value.index());
}

Matrix4d::Matrix4d() : m_{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}} {}

Matrix4d::Matrix4d(const std::array<std::array<double, 4>, 4>& rows) : m_(rows) {}

Matrix4d Matrix4d::operator*(const Matrix4d& other) const
{
    Matrix4d product;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // The four products are summed left to right; for the identity times other, each
            // element reduces to other's element plus exact zeros.
            product.m_[row][column] = m_[row][0] * other.m_[0][column] + m_[row][1] * other.m_[1][column] +
                                      m_[row][2] * other.m_[2][column] + m_[row][3] * other.m_[3][column];
        }
    }
    return product;
}

namespace
{

// The six 2x2 determinants of two columns, named by the rows they take.
struct PairDeterminants
{
    double d01, d02, d03, d12, d13, d23;
};

PairDeterminants DeterminantsOfColumns(const std::array<std::array<double, 4>, 4>& m, int a, int b)
{
    // det(r, s) is the 2x2 determinant of rows r and s in columns a and b; e.g. det(0, 1) =
    // m[0][a]*m[1][b] - m[1][a]*m[0][b].
    auto det = [&](int r, int s) { return m[r][a] * m[s][b] - m[s][a] * m[r][b]; };
    return {det(0, 1), det(0, 2), det(0, 3), det(1, 2), det(1, 3), det(2, 3)};
}

} // namespace

Matrix4d Matrix4d::GetInverse(double* determinant, double eps) const
{
    // Cofactor expansion in the order USD evaluates it; the last bits (and signs of zeros) of camera
    // transforms written to files depend on it.
    const auto& x = m_;
    double c[4][4]; // element (r, k) of the inverse is c[k][r] / det

    // Pair determinants of columns 0 and 1 expand the 3x3 minors of elements in columns 2 and 3;
    // c[i][j] ends up as the cofactor of x[i][j].
    const PairDeterminants low = DeterminantsOfColumns(x, 0, 1);
    c[3][3] = x[0][2] * low.d12 - x[1][2] * low.d02 + x[2][2] * low.d01;
    c[2][3] = x[1][2] * low.d03 - x[3][2] * low.d01 - x[0][2] * low.d13;
    c[1][3] = x[0][2] * low.d23 - x[2][2] * low.d03 + x[3][2] * low.d02;
    c[0][3] = x[2][2] * low.d13 - x[3][2] * low.d12 - x[1][2] * low.d23;
    c[3][2] = x[1][3] * low.d02 - x[2][3] * low.d01 - x[0][3] * low.d12;
    c[2][2] = x[0][3] * low.d13 - x[1][3] * low.d03 + x[3][3] * low.d01;
    c[1][2] = x[2][3] * low.d03 - x[3][3] * low.d02 - x[0][3] * low.d23;
    c[0][2] = x[1][3] * low.d23 - x[2][3] * low.d13 + x[3][3] * low.d12;

    const PairDeterminants high = DeterminantsOfColumns(x, 2, 3);
    c[3][0] = x[1][1] * high.d02 - x[2][1] * high.d01 - x[0][1] * high.d12;
    c[2][0] = x[0][1] * high.d13 - x[1][1] * high.d03 + x[3][1] * high.d01;
    c[1][0] = x[2][1] * high.d03 - x[3][1] * high.d02 - x[0][1] * high.d23;
    c[0][0] = x[1][1] * high.d23 - x[2][1] * high.d13 + x[3][1] * high.d12;
    c[3][1] = x[0][0] * high.d12 - x[1][0] * high.d02 + x[2][0] * high.d01;
    c[2][1] = x[1][0] * high.d03 - x[3][0] * high.d01 - x[0][0] * high.d13;
    c[1][1] = x[0][0] * high.d23 - x[2][0] * high.d03 + x[3][0] * high.d02;
    c[0][1] = x[2][0] * high.d13 - x[3][0] * high.d12 - x[1][0] * high.d23;

    // Expands along column 0, summing from row 3 up to row 0; reordering the terms can change the
    // last bits.
    const double det = x[3][0] * c[3][0] + x[2][0] * c[2][0] + x[1][0] * c[1][0] + x[0][0] * c[0][0];
    if (determinant)
    {
        *determinant = det;
    }

    Matrix4d inverse;
    // Written as a negated comparison so that a NaN determinant, for which every comparison is
    // false, also takes the singular path; with the default eps of 0 only an exact zero or NaN
    // does.
    if (!(std::fabs(det) > eps))
    {
        // *determinant is already set here, so a caller can still tell the singular fallback from
        // a real inverse.
        return inverse.SetScale(FLT_MAX);
    }
    const double reciprocal = 1.0 / det;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // Transposes the cofactor table (the adjugate) and multiplies by one reciprocal
            // instead of dividing sixteen times.
            inverse.m_[row][column] = c[column][row] * reciprocal;
        }
    }
    return inverse;
}

Matrix4d& Matrix4d::SetScale(double s)
{
    m_ = {{{s, 0, 0, 0}, {0, s, 0, 0}, {0, 0, s, 0}, {0, 0, 0, 1}}};
    return *this;
}

Matrix4dValue Matrix4d::ToValue() const
{
    Matrix4dValue value;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // Row-major flattening: element (row, column) goes to index row*4+column, so (3, 0),
            // the x translation, lands at index 12.
            value[row * 4 + column] = m_[row][column];
        }
    }
    return value;
}

Matrix4d Matrix4d::FromValue(const Matrix4dValue& value)
{
    Matrix4d matrix;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // Reads the same layout ToValue writes.
            matrix.m_[row][column] = value[row * 4 + column];
        }
    }
    return matrix;
}

} // namespace zu::dlvo::exporter::usd
