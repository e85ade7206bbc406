#pragma once

#include "error/Error.h"

#include <string_view>

namespace zu::api
{
// A kInvalidArgument record of the "Generic" category, invalid argument "<name>" because "<reason>"; the
// name and reason parts are left out when empty.
error::Error MakeArgumentError(std::string_view name, std::string_view reason);
// Hands that record to the calling thread's current error reporter.
void ReportArgumentError(std::string_view name, std::string_view reason);
} // namespace zu::api
