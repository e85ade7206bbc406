/*
 * Turns a float or double into the header's text, either in a caller's buffer or in a string.
 * Format handles nan, the sign and inf itself, has std::to_chars write the shortest scientific
 * digits of the magnitude, and LayOut rewrites those digits in decimal or exponential form. Each
 * writer works on a raw output pointer and returns the end of what it wrote, so the calls chain.
 */
#include "export/outputs/usd/UsdaText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zu::dlvo::exporter::usd
{

namespace
{

constexpr int kLowestDecimalExponent = -6;
constexpr int kFirstExponentialExponent = 15;

// Copies without the terminating zero and returns the new end, so the result feeds the next write.
char* CopyText(char* out, const char* text)
{
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

char* Repeat(char* out, char character, int count)
{
    for (int i = 0; i < count; ++i)
    {
        *out++ = character;
    }
    return out;
}

// Lays out shortest scientific text ("d.ddde±xx", no sign) by the rule of the header.
char* LayOut(char* out, const char* scientific, const char* end)
{
    // The mantissa's digits without the point, so "1.2345e+02" gives 12345 (count 5) and exponent
    // 2.
    char digits[32];
    int count = 0;
    const char* position = scientific;
    for (; position != end && *position != 'e'; ++position)
    {
        if (*position != '.')
        {
            digits[count++] = *position;
        }
    }
    // The exponent's sign is always written; from_chars takes no '+'.
    const bool negative = position + 1 != end && position[1] == '-';
    int exponent = 0;
    // Position + 2 skips both the 'e' and the sign character before parsing the exponent's digits.
    std::from_chars(position + 2, end, exponent);
    if (negative)
    {
        exponent = -exponent;
    }

    // For example, 1.5e-7 has exponent -7 and stays exponential as "1.5e-7"; a single digit gets
    // no point, so 1e20 is "1e20".
    if (exponent < kLowestDecimalExponent || exponent >= kFirstExponentialExponent)
    {
        *out++ = digits[0];
        if (count > 1)
        {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'e';
        return std::to_chars(out, out + 8, exponent).ptr;
    }
    // For example, 0.00012 arrives as "1.2e-04" and becomes "0.", then three zeros, then "12".
    if (exponent < 0)
    {
        out = CopyText(out, "0.");
        out = Repeat(out, '0', -exponent - 1);
        return std::copy(digits, digits + count, out);
    }
    // Integers: "1.5e+03" gives the digits "15", padded with two zeros to "1500", with no ".0".
    if (count <= exponent + 1)
    {
        out = std::copy(digits, digits + count, out);
        return Repeat(out, '0', exponent + 1 - count);
    }
    // Otherwise the point falls after exponent + 1 digits, so "1.2345e+02" becomes "123.45".
    out = std::copy(digits, digits + exponent + 1, out);
    *out++ = '.';
    return std::copy(digits + exponent + 1, digits + count, out);
}

template <typename Number>
char* Format(char* out, Number value)
{
    // This is tested before the sign, so a NaN prints "nan" whatever its sign bit; signbit also
    // catches negative zero, which comes out as "-0".
    if (std::isnan(value))
    {
        return CopyText(out, "nan");
    }
    if (std::signbit(value))
    {
        *out++ = '-';
    }
    if (std::isinf(value))
    {
        return CopyText(out, "inf");
    }
    char scientific[64];
    // fabs keeps the argument's own type, so a float is given the shortest digits that read back
    // as that float, not as a double.
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                      std::chars_format::scientific);
    return LayOut(out, scientific, result.ptr);
}

template <typename Number>
std::string FormatText(Number value)
{
    char text[kMaxNumberTextSize];
    return std::string(text, Format(text, value));
}

} // namespace

char* FormatDoubleTo(char* out, double value)
{
    return Format(out, value);
}

char* FormatFloatTo(char* out, float value)
{
    return Format(out, value);
}

std::string FormatDouble(double value)
{
    return FormatText(value);
}

std::string FormatFloat(float value)
{
    return FormatText(value);
}

} // namespace zu::dlvo::exporter::usd
