#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zu::utility
{

using EnvironmentMap = std::map<std::string, std::string>;

/// The variable's value; empty when it is not set. Names are case-sensitive.
std::string ReadEnvironmentVariable(std::string_view name);

/// The variable's value, which may be empty; nothing when it is not set.
std::optional<std::string> FindEnvironmentVariable(std::string_view name);

/// Sets the variable. Without `overwrite` an existing variable is kept and the answer is true. False for an
/// empty name, a name holding "=", or a failing write.
bool WriteEnvironmentVariable(const std::string& name, const std::string& value, bool overwrite);

/// `WriteEnvironmentVariable` for every entry in map order; true only when every write succeeded.
bool WriteEnvironmentVariables(const EnvironmentMap& variables, bool overwrite);

/// Removes the variable. False for an empty name, a name holding "=", or a failing removal.
bool RemoveEnvironmentVariable(const std::string& name);

/// A copy of the process environment; a later duplicate name replaces an earlier one.
EnvironmentMap CaptureEnvironment();

/// Removes every variable of the process environment.
void ClearEnvironment();

} // namespace zu::utility
