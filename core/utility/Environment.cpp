/*
 * Keeps one Environment per process behind a mutex, built on the first Get and destroyed by Reset.
 * Building it captures the environment first, then resolves the nine folders, writing the expanded
 * default of every unset override into the environment, and last records why the root is unusable;
 * destroying it restores the captured environment, so those writes last only as long as the
 * instance.
 */
#include "utility/Environment.h"

#include "log/Log.h"
#include "utility/BuildConfiguration.h"
#include "utility/EnvironmentExpansion.h"
#include "utility/EnvironmentVariables.h"
#include "utility/FileStatus.h"

#include <memory>
#include <mutex>

namespace zu::utility
{
namespace
{

constexpr const char* kLogContext = "Environment";
constexpr const char* kRootVariable = "ZU_DELVO_ROOT_DIR";

struct Instance
{
    std::mutex mutex;
    std::unique_ptr<Environment> environment;
};

Instance& GetInstance()
{
    static Instance instance;
    return instance;
}

/// The defaults of every folder, built from the root as read; the root itself has none.
Environment::Folders MakeDefaultFolders(const std::filesystem::path& root)
{
    // The first value configured under this build key; it names the python subfolder.
    const std::string& pythonVersion = GetBuildConfiguration().at("DEFAULT_PYTHON_VERSION").front();
    // Indices follow GetVariableNames; the root's empty default is never used, since ResolvePaths
    // stops before this when the root variable is empty.
    return {{
        {},
        root,
        root / "binaries",
        root / "plugins",
        root / "applet",
        root / "python" / pythonVersion,
        root,
        root / "logs",
        root / "config",
    }};
}

/// A set variable wins; otherwise the default is used and written back, expanded, for the rest of the
/// process. The folder keeps the unexpanded default.
std::filesystem::path ResolveFolder(const std::string& variable, const std::filesystem::path& fallback)
{
    // An empty value counts as unset, as the read cannot tell the two apart.
    const std::string value = ReadEnvironmentVariable(variable);
    if (!value.empty())
    {
        return ExpandEnvironmentVariables(value);
    }
    // Overwrite is on because the variable is unset or empty here. Example: with root
    // "${HOME}/zu", ZU_DELVO_LOG_DIR gets "${HOME}/zu/logs" expanded, while the folder keeps the
    // unexpanded text.
    WriteEnvironmentVariable(variable, ExpandEnvironmentVariables(fallback.string()), true);
    return fallback;
}

std::string DescribeRootProblem()
{
    // Repeats the two checks of ResolvePaths, so the text matches why the folders came out empty.
    const std::string root = ReadEnvironmentVariable(kRootVariable);
    if (root.empty())
    {
        return std::string("the environment variable \"") + kRootVariable + "\" is not set";
    }
    if (!std::filesystem::exists(QueryFileStatus(root, "exists")))
    {
        return "the folder \"" + root + "\" named by the environment variable \"" + kRootVariable +
               "\" does not exist";
    }
    return {};
}

} // namespace

const std::array<const char*, Environment::kFolderCount>& Environment::GetVariableNames()
{
    static constexpr std::array<const char*, kFolderCount> names{
        kRootVariable,          "ZU_USER_DIR",         "ZU_DELVO_BIN_DIR",
        "ZU_DELVO_PLUGIN_DIRS", "ZU_DELVO_APPLET_DIR", "ZU_DELVO_PYTHON_DIR",
        "ZU_DELVO_USER_DIR",    "ZU_DELVO_LOG_DIR",    "ZU_DELVO_CONFIG_DIR",
    };
    return names;
}

Environment* Environment::Get()
{
    Instance& instance = GetInstance();
    const std::lock_guard lock(instance.mutex);
    if (!instance.environment)
    {
        // Built with new because the constructor is private.
        instance.environment.reset(new Environment());
    }
    return instance.environment.get();
}

void Environment::Reset()
{
    Instance& instance = GetInstance();
    const std::lock_guard lock(instance.mutex);
    // Any pointer an earlier Get returned dangles after this.
    instance.environment.reset();
}

Environment::Folders Environment::ResolvePaths()
{
    const std::string root = ReadEnvironmentVariable(kRootVariable);
    if (root.empty())
    {
        zu::log::Log(zu::log::Level::Error, kLogContext,
                     std::string("Failed to get environment variable \"") + kRootVariable + "\"");
        // All nine folders stay empty and nothing is written to the environment.
        return {};
    }
    if (!std::filesystem::exists(QueryFileStatus(root, "exists")))
    {
        zu::log::Log(zu::log::Level::Error, kLogContext,
                     "Required path \"" + root +
                         "\" does not exist.Has ZU_DELVO_ROOT_DIR been set correctly?");
        return {};
    }
    const Folders defaults = MakeDefaultFolders(root);
    Folders folders;
    for (unsigned index = 0; index < kFolderCount; ++index)
    {
        folders[index] = ResolveFolder(GetVariableNames()[index], defaults[index]);
    }
    return folders;
}

std::filesystem::path Environment::GetPath(unsigned index) const
{
    // Index 9 or above gives an empty path rather than failing.
    return index < kFolderCount ? folders_[index] : std::filesystem::path();
}

const std::string& Environment::GetRootProblem() const
{
    return rootProblem_;
}

bool Environment::IsFirstReportOf(const std::string& consequence) const
{
    const std::lock_guard lock(reportsMutex_);
    // The second member of insert's result is true only when the text was not yet in the set.
    return reported_.insert(consequence).second;
}

// Member order sets this order: the snapshot is taken before ResolvePaths writes defaults, so the
// restore on destruction undoes them, and the root problem is read after those writes, which never
// touch the root variable.
Environment::Environment() : snapshot_(), folders_(ResolvePaths()), rootProblem_(DescribeRootProblem()) {}

Environment::~Environment() = default;

} // namespace zu::utility
