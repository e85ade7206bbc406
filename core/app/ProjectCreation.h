#pragma once

#include <filesystem>
#include <string>

namespace zu::dlvo::app
{
// Where a project folder goes: the project's name below a root folder (UTF-8 path text).
struct ProjectLocation
{
    std::string projectName;
    std::string rootFolder;
};

// The root folder joined with the project name made safe as a file name, or with "NoName" when nothing
// of the name is left or what is left is "." or "..".
std::filesystem::path GetProjectPath(const ProjectLocation& location);

// Makes sure the project folder exists below an existing root folder, creating it with its missing
// parents. False, with an ERROR under "app::CreateProject", when the root is no folder or the project
// folder cannot be made (something else already holding its name included).
bool CreateProject(const ProjectLocation& location);
} // namespace zu::dlvo::app
