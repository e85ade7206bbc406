#pragma once

#include <filesystem>

namespace zu::utility
{

/// The path's status, following links. A missing path is an ordinary answer; any other failure of the
/// query throws `std::filesystem::filesystem_error` naming `operation`.
std::filesystem::file_status QueryFileStatus(const std::filesystem::path& path, const char* operation);

} // namespace zu::utility
