/*
 * Formats doubles and floats from the shortest scientific digits that std::to_chars writes. Format
 * handles NaN, the sign and infinity, and LayOut rearranges the digits into decimal or exponential
 * notation according to the exponent.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace zu::usd
{

namespace
{

constexpr int kLowestDecimalExponent = -6;
constexpr int kFirstExponentialExponent = 15;

// Lays out shortest scientific text ("d.ddde±x", no sign) by the rule above.
std::string LayOut(std::string_view scientific)
{
    const auto ePosition = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, ePosition))
        if (c != '.')
            digits.push_back(c);
    // The exponent after 'e'; e.g. "1.5e-07" gives -7.
    const int exponent = std::atoi(std::string(scientific.substr(ePosition + 1)).c_str());
    const int count = static_cast<int>(digits.size());

    // E.g. digits "15" with exponent -7 give "1.5e-7", and "1" with exponent 20 gives "1e20".
    if (exponent < kLowestDecimalExponent || exponent >= kFirstExponentialExponent)
    {
        std::string text(1, digits[0]);
        if (count > 1)
            text += "." + digits.substr(1);
        return text + "e" + std::to_string(exponent);
    }
    if (exponent < 0)
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (count <= exponent + 1)
        return digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
    // E.g. 1.2345e+01 splits after two digits: "12.345".
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(exponent + 1));
}

template <typename Number>
std::string Format(Number value)
{
    if (std::isnan(value))
        return "nan";
    // signbit makes -0.0 come out as "-" + "0", since zero lays out as "0e+00" with a single
    // digit.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "inf";
    char buffer[64];
    // std::fabs keeps the argument's type, so a float gets the shortest digits for float, not for
    // double.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return sign + LayOut(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

} // namespace

std::string FormatDouble(double value)
{
    return Format(value);
}

std::string FormatFloat(float value)
{
    return Format(value);
}

} // namespace zu::usd
