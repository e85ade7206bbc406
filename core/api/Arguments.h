#pragma once

#include "error/Error.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zu::api
{
// A kInvalidArgument record of the "Generic" category, invalid argument "<name>" because "<reason>"; the
// name and reason parts are left out when empty.
error::Error MakeArgumentError(std::string_view name, std::string_view reason);
// Hands that record to the calling thread's current error reporter.
void ReportArgumentError(std::string_view name, std::string_view reason);

// A {text, maximum length} argument of the exports: empty for a null text, otherwise the bytes up to the
// first NUL but at most maximum of them, so an unterminated buffer is never read past its maximum.
std::string TextArgument(const char* text, uint32_t maximum);

} // namespace zu::api
