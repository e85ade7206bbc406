/*
 * Queries a path's status with the non-throwing overload and raises an exception only when the
 * query itself failed, not when the path is missing.
 */
#include "utility/FileStatus.h"

#include <system_error>

namespace zu::utility
{

std::filesystem::file_status QueryFileStatus(const std::filesystem::path& path, const char* operation)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::none)
    {
        throw std::filesystem::filesystem_error(operation, path, error);
    }
    return status;
}

} // namespace zu::utility
