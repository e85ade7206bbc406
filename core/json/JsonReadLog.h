#pragma once

#include <string_view>

namespace zu::utility
{

/// Logs at ERROR under "zu::utility::ReadJson".
void LogJsonReadError(std::string_view message);

/// Logs at WARNING under "zu::utility::ReadJson".
void LogJsonReadWarning(std::string_view message);

} // namespace zu::utility
