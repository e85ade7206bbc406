#pragma once

#include <filesystem>

namespace zu::utility
{

/// Splits a path into the leading part that exists and the rest that would have to be created.
void SplitExistingPath(const std::filesystem::path& path, std::filesystem::path& existing,
                       std::filesystem::path& missing);

/// The existing part of `SplitExistingPath`.
std::filesystem::path GetExistingPathPart(const std::filesystem::path& path);

} // namespace zu::utility
