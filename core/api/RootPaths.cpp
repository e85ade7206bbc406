#include "api/RootPaths.h"

#include "error/Error.h"
#include "error/Report.h"
#include "log/Log.h"
#include "preferences/GetPreference.h"
#include "preferences/PreferenceKeys.h"
#include "utility/DirectoryPreparation.h"
#include "utility/EnvironmentExpansion.h"
#include "utility/PathSanitizing.h"

#include <system_error>

namespace zu::dlvo
{
namespace
{
bool HoldsUnexpandedReference(const std::filesystem::path& path)
{
    return utility::FindEnvironmentReference(path.native()).has_value();
}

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

bool CreateOutputRoot(const std::filesystem::path& root)
{
    log::Log(log::Level::Info, "Delvo",
             "Delvo Output path " + root.string() + " does not exist. The directory will be created.");
    std::error_code error;
    const bool created = std::filesystem::create_directories(root, error);
    return !error && created;
}

void ReportRootError(const std::string& text, const std::filesystem::path& root)
{
    error::Report(
        error::Error(error::value::kFailed, error::FileSystemCategory, text + " (" + root.string() + ")"));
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
    return !HoldsUnexpandedReference(root) && IsExistingDirectory(root);
}

bool IsOutputRootUsable(const containers::ICompoundObject* preferences)
{
    const std::filesystem::path root = ReadRootPath(preferences, keys::kDelvoOutputRootPath);
    if (root.empty() || HoldsUnexpandedReference(root))
    {
        return false;
    }
    if (!IsExistingDirectory(root) && !CreateOutputRoot(root))
    {
        return false;
    }
    return utility::CheckDirectoryWritable(root).IsSuccess();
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
    if (IsOutputRootUsable(preferences))
    {
        return true;
    }
    ReportRootError("Delvo output path is invalid, read-only or could not be created",
                    ReadRootPath(preferences, keys::kDelvoOutputRootPath));
    return false;
}
} // namespace zu::dlvo
