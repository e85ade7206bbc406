#pragma once

#include "utility/EnvironmentSnapshot.h"

#include <array>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace zu::utility
{

/// The installation root and the folders derived from it, read from environment variables once per
/// process. Overrides that were not set are set to their defaults for the rest of the process; the
/// process environment is put back as it was when the instance is destroyed (at exit, or by `Reset`).
///
/// Destroy it only after the threads that read the environment have ended: the C library's environment
/// writes are not safe against concurrent reads.
class Environment
{
public:
    static constexpr unsigned kFolderCount = 9;
    using Folders = std::array<std::filesystem::path, kFolderCount>;

    /// The variable of each folder index, from the installation root (0) to the configuration folder (8).
    static const std::array<const char*, kFolderCount>& GetVariableNames();

    /// The process-wide instance, created on first use.
    static Environment* Get();

    /// Destroys the process-wide instance, restoring the saved environment; the next `Get` makes a new one.
    static void Reset();

    /// Resolves the nine folders from the current environment, writing unset overrides back.
    static Folders ResolvePaths();

    /// The folder at the index; an empty path above 8.
    std::filesystem::path GetPath(unsigned index) const;

    /// Why the folders are empty, to end a sentence such as "... as <reason>": the root variable is not
    /// set, or names a folder that does not exist. Empty when the folders resolved.
    const std::string& GetRootProblem() const;
    /// True only the first time for each consequence: the cause stays for the life of this instance, so
    /// what follows from it is reported once.
    bool IsFirstReportOf(const std::string& consequence) const;

    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment();

private:
    Environment();

    // First member, so that it is destroyed, and the environment restored, last.
    EnvironmentSnapshot snapshot_;
    Folders folders_;
    std::string rootProblem_;
    mutable std::mutex reportsMutex_;
    mutable std::set<std::string> reported_;
};

} // namespace zu::utility
