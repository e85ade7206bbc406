#pragma once

#include <string>

namespace zu::dlvo::app
{
// Where a project folder goes: the project's name below a root folder (UTF-8 path text).
struct ProjectLocation
{
    std::string projectName;
    std::string rootFolder;
};
} // namespace zu::dlvo::app
