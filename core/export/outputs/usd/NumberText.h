#pragma once

#include <cstddef>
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

} // namespace zu::dlvo::exporter::usd
