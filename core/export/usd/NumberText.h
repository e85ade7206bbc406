#pragma once

#include <string>

namespace zu::usd
{

// Numbers as the text format writes them: the shortest digits that read back to the same value of the
// number's own type; decimal notation for decimal exponents -6 <= e < 15, otherwise "1.5e-7" /
// "1.8446744073709552e19" (no "+", no leading zeros in the exponent); integers without ".0"; "-0" for
// negative zero; "inf", "-inf" and "nan". Independent of the locale.
std::string FormatDouble(double value);
std::string FormatFloat(float value);

} // namespace zu::usd
