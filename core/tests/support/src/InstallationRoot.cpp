/*
 * ScopedInstallationRoot clears every variable that utility::Environment names, sets
 * ZU_DELVO_ROOT_DIR when a root is given, and restores the saved values on destruction.
 * InstallationRootEnvironment gives the same change as a map for a child process.
 */
#include "zu/testing/InstallationRoot.h"

#include "utility/Environment.h"

#include <cstdlib>

namespace zu::testing
{

ScopedInstallationRoot::ScopedInstallationRoot(const std::optional<std::filesystem::path>& root)
{
    // The old instance puts back the environment it started from, so it goes before any change.
    utility::Environment::Reset();
    for (const char* name : utility::Environment::GetVariableNames())
    {
        const char* value = std::getenv(name);
        // An unset variable is saved as an empty optional, so the destructor unsets it again
        // rather than setting it empty.
        saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        ::unsetenv(name);
    }
    if (root)
        ::setenv("ZU_DELVO_ROOT_DIR", root->c_str(), 1);
}

ScopedInstallationRoot::~ScopedInstallationRoot()
{
    // Reset runs again before restoring, as in the constructor.
    utility::Environment::Reset();
    for (const auto& [name, value] : saved_)
    {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

std::map<std::string, std::optional<std::string>>
InstallationRootEnvironment(const std::filesystem::path& root)
{
    std::map<std::string, std::optional<std::string>> changes;
    for (const char* name : utility::Environment::GetVariableNames())
        changes[name] = std::nullopt;
    changes["ZU_DELVO_ROOT_DIR"] = root.string();
    return changes;
}

} // namespace zu::testing
