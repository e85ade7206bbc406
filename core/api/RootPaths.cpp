/*
 * Decides whether the two root-folder preferences can be used. Each root is read as text and
 * normalised, refused while it still holds an environment reference, and only then tested on the
 * file system. The recordings root only has to be an existing directory. The output root is
 * created with its parents when missing, and must then accept the writability probe.
 * FindOutputRootProblem is the single decision for the output root, so IsOutputRootUsable and
 * CheckOutputRoot each run the creation and the probe again. The Check functions add a FileSystem
 * report naming the path.
 */
#include "api/RootPaths.h"

#include "error/Error.h"
#include "error/Report.h"
#include "log/Log.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"
#include "utility/DirectoryPreparation.h"
#include "utility/EnvironmentExpansion.h"
#include "utility/PathSanitizing.h"

#include <optional>
#include <string>
#include <system_error>

namespace zu::dlvo
{
namespace
{
bool HoldsUnexpandedReference(const std::filesystem::path& path)
{
    return utility::FindEnvironmentReference(path.native()).has_value();
}

// A status query that throws counts as no directory. The output root then goes on to creation,
// where the system's reason is collected.
bool IsExistingDirectory(const std::filesystem::path& path)
{
    try
    {
        return std::filesystem::exists(path) && std::filesystem::is_directory(path);
    }
    catch (const std::filesystem::filesystem_error&)
    {
        return false;
    }
}

// Why a missing output root could not be created, or nothing when it was.
std::optional<std::string> CreateOutputRoot(const std::filesystem::path& root)
{
    log::Log(log::Level::Info, "Delvo",
             "Delvo Output path " + root.string() + " does not exist. The directory will be created.");
    std::error_code error;
    const bool created = std::filesystem::create_directories(root, error);
    if (error)
    {
        return error.message();
    }
    // No error but no new folder is still a failure, with its own reason.
    if (!created)
    {
        return std::string("no folder was created");
    }
    return std::nullopt;
}

// The root's record; the reason, when known, follows the path.
void ReportRootError(const std::string& text, const std::filesystem::path& root,
                     const std::string& reason = {})
{
    // For text "T", root "/r" and reason "denied" the message is "T (/r): denied"; without a
    // reason it ends at the closing bracket.
    const std::string because = reason.empty() ? "" : ": " + reason;
    error::Report(error::Error(error::value::kFailed, error::FileSystemCategory,
                               text + " (" + root.string() + ")" + because));
}
} // namespace

std::filesystem::path ReadRootPath(const containers::ICompoundObject* preferences, const std::string& key)
{
    std::filesystem::path path(GetPreference<std::string>(preferences, key));
    utility::NormalizePath(path);
    return path;
}

bool IsRecordingsRootValid(const containers::ICompoundObject* preferences)
{
    const std::filesystem::path root = ReadRootPath(preferences, keys::kHarrowenRecordingsRootPath);
    // The reference test comes first, so a path with ${NAME} never reaches the file system.
    return !HoldsUnexpandedReference(root) && IsExistingDirectory(root);
}

std::optional<std::string> FindOutputRootProblem(const containers::ICompoundObject* preferences)
{
    const std::filesystem::path root = ReadRootPath(preferences, keys::kDelvoOutputRootPath);
    // An empty root is refused before any file-system call.
    if (root.empty())
    {
        return std::string("the path is empty");
    }
    if (HoldsUnexpandedReference(root))
    {
        return std::string("it holds an unexpanded ${NAME} reference");
    }
    if (!IsExistingDirectory(root))
    {
        if (auto failure = CreateOutputRoot(root))
        {
            return failure;
        }
    }
    // The probe runs for a folder just created as well as for one that already existed.
    const error::Error probe = utility::CheckDirectoryWritable(root);
    if (probe.IsSuccess())
    {
        return std::nullopt;
    }
    return probe.message.value_or("no file can be created in it");
}

bool IsOutputRootUsable(const containers::ICompoundObject* preferences)
{
    return !FindOutputRootProblem(preferences).has_value();
}

bool CheckRecordingsRoot(const containers::ICompoundObject* preferences)
{
    if (IsRecordingsRootValid(preferences))
    {
        return true;
    }
    ReportRootError("Harrowen root path is invalid",
                    ReadRootPath(preferences, keys::kHarrowenRecordingsRootPath));
    return false;
}

bool CheckOutputRoot(const containers::ICompoundObject* preferences)
{
    const std::optional<std::string> problem = FindOutputRootProblem(preferences);
    if (!problem)
    {
        return true;
    }
    // The path is read again only for the message; the checks themselves ran once, in
    // FindOutputRootProblem.
    ReportRootError("Delvo output path is invalid, read-only or could not be created",
                    ReadRootPath(preferences, keys::kDelvoOutputRootPath), *problem);
    return false;
}
} // namespace zu::dlvo
