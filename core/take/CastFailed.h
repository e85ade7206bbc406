#pragma once

#include <string_view>

namespace zu::dlvo::take
{

// The warning of a setter that was handed an object of a class other than its own.
void LogCastFailed(std::string_view operation);

} // namespace zu::dlvo::take
