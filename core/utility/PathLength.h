#pragma once

#include <filesystem>

namespace zu::utility
{

/// Longest path, in UTF-16 code units, that the system writes to: 247.
unsigned GetMaxPathLength();

/// Longest single element of a path, in UTF-16 code units: 247.
unsigned GetMaxPathElementLength();

/// The path's length in UTF-16 code units, so that limits count the same on every platform.
unsigned GetPathLength(const std::filesystem::path& path);

/// True when the root name, the root directory or any file name of the path is too long.
bool HasTooLongPathElement(const std::filesystem::path& path);

/// True when the whole path or one of its elements is too long.
bool IsPathTooLong(const std::filesystem::path& path);

} // namespace zu::utility
