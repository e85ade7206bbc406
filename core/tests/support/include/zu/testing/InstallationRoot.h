#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace zu::testing
{

// An installation root for one test (or none): every folder variable of the runtime environment
// cleared, ZU_DELVO_ROOT_DIR set to the root when there is one, and the environment object made anew;
// all of it put back afterwards.
class ScopedInstallationRoot
{
public:
    explicit ScopedInstallationRoot(const std::optional<std::filesystem::path>& root);
    ~ScopedInstallationRoot();
    ScopedInstallationRoot(const ScopedInstallationRoot&) = delete;
    ScopedInstallationRoot& operator=(const ScopedInstallationRoot&) = delete;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// The environment changes that give a child process the installation root `root`: ZU_DELVO_ROOT_DIR set
// to it and every derived folder variable removed (for ProcessCommand::environment).
std::map<std::string, std::optional<std::string>>
InstallationRootEnvironment(const std::filesystem::path& root);

} // namespace zu::testing
