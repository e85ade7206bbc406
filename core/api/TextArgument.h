#pragma once

#include <cstdint>
#include <string>

namespace zu::api
{

// A {text, maximum length} argument of the exports: empty for a null text, otherwise the bytes up to the
// first NUL but at most maximum of them, so an unterminated buffer is never read past its maximum.
std::string TextArgument(const char* text, uint32_t maximum);

} // namespace zu::api
