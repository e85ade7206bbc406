#include "OutputFolder.h"

#include <system_error>

namespace zu::api
{
std::filesystem::path AbsoluteOutputFolder(std::string_view folder)
{
    // weakly_canonical keeps a relative path relative when no leading part of it exists yet.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(folder), error);
    if (error)
    {
        return {};
    }
    std::filesystem::path path = std::filesystem::weakly_canonical(absolute, error);
    if (error)
    {
        return {};
    }
    return path;
}
} // namespace zu::api
