/*
 * Wraps getenv, setenv and unsetenv behind one name rule, and copies or empties the whole
 * environment by walking `environ`, which a restore from a captured map relies on.
 */
#include "utility/EnvironmentVariables.h"

#include <cstdlib>

extern char** environ;

namespace zu::utility
{
namespace
{

bool IsValidVariableName(std::string_view name)
{
    // A NUL would cut the name short at c_str, and "=" would split it when the environment is read
    // back.
    return !name.empty() && name.find('=') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

std::string ReadEnvironmentVariable(std::string_view name)
{
    return FindEnvironmentVariable(name).value_or("");
}

std::optional<std::string> FindEnvironmentVariable(std::string_view name)
{
    if (!IsValidVariableName(name))
    {
        return std::nullopt;
    }
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr)
    {
        return std::nullopt;
    }
    return std::string(value);
}

bool WriteEnvironmentVariable(const std::string& name, const std::string& value, bool overwrite)
{
    if (!IsValidVariableName(name))
    {
        return false;
    }
    if (!overwrite && std::getenv(name.c_str()) != nullptr)
    {
        // The existing-variable test is done here, so setenv always gets overwrite 1.
        return true;
    }
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

bool WriteEnvironmentVariables(const EnvironmentMap& variables, bool overwrite)
{
    bool allWritten = true;
    for (const auto& [name, value] : variables)
    {
        // The write comes first, so one failure does not short-circuit the remaining writes.
        allWritten = WriteEnvironmentVariable(name, value, overwrite) && allWritten;
    }
    return allWritten;
}

bool RemoveEnvironmentVariable(const std::string& name)
{
    if (!IsValidVariableName(name))
    {
        return false;
    }
    return ::unsetenv(name.c_str()) == 0;
}

EnvironmentMap CaptureEnvironment()
{
    EnvironmentMap variables;
    // Stops at a null `environ` or its terminating null entry; an entry without "=" is skipped.
    for (char** entry = environ; entry && *entry; ++entry)
    {
        const std::string_view text(*entry);
        const auto separator = text.find('=');
        if (separator != std::string_view::npos)
        {
            variables[std::string(text.substr(0, separator))] = std::string(text.substr(separator + 1));
        }
    }
    return variables;
}

void ClearEnvironment()
{
    // Captured first: removing while walking `environ` would skip entries.
    for (const auto& [name, value] : CaptureEnvironment())
    {
        RemoveEnvironmentVariable(name);
    }
}

} // namespace zu::utility
