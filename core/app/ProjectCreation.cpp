#include "app/ProjectCreation.h"

#include "log/Log.h"
#include "utility/PathSanitizing.h"

#include <system_error>

namespace zu::dlvo::app
{
namespace
{
constexpr const char* kContext = "app::CreateProject";

void LogCreationFailure(const std::filesystem::path& project)
{
    log::Log(log::Level::Error, kContext,
             "Failed to create project directory (\"" + project.string() + "\")");
}

bool IsExistingFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}
} // namespace

std::filesystem::path GetProjectPath(const ProjectLocation& location)
{
    // A replacement of 0 removes the characters a file name may not hold.
    const std::string name = utility::SanitizeFileName(location.projectName, '\0');
    // "." and ".." pass as file names but would put the project on the root or above it.
    const bool unusable = name.empty() || name == "." || name == "..";
    return std::filesystem::path(location.rootFolder) / (unusable ? std::string("NoName") : name);
}

bool CreateProject(const ProjectLocation& location)
{
    const std::filesystem::path root(location.rootFolder);
    if (!IsExistingFolder(root))
    {
        log::Log(log::Level::Error, kContext,
                 "Root directory does not exist (\"" + location.rootFolder + "\")");
        return false;
    }
    const std::filesystem::path project = GetProjectPath(location);
    try
    {
        if (std::filesystem::exists(project))
        {
            // A file of that name is no project folder: reporting success would send writes astray.
            if (std::filesystem::is_directory(project))
            {
                return true;
            }
            LogCreationFailure(project);
            return false;
        }
        std::filesystem::create_directories(project);
        return true;
    }
    catch (const std::filesystem::filesystem_error&)
    {
        LogCreationFailure(project);
        return false;
    }
}
} // namespace zu::dlvo::app
