#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Number texts in the classic "C" locale, whatever locale the host process has set: the texts are
// exchanged with files and other programs, so a decimal comma must never appear or be expected.
namespace zu::containers::text
{

// strtod semantics (leading white space, sign, decimal or hexadecimal forms, inf and nan, the rest
// ignored); empty when no byte could be read or strtod reports a range error (underflow included).
std::optional<double> ReadReal(const std::string& text);

// strtoll in base 10; empty when no digit could be read or the value is out of the 64-bit range.
std::optional<int64_t> ReadSigned(const std::string& text);

// strtoull in base 10 ("-1" reads as 2^64 - 1); empty when no digit could be read or on overflow.
std::optional<uint64_t> ReadUnsigned(const std::string& text);

// The "%f" form: fixed notation with six decimals.
std::string FormatReal(double value);

std::string FormatSigned(int64_t value);
std::string FormatUnsigned(uint64_t value);

} // namespace zu::containers::text
