#pragma once

#include "error/Error.h"

#include <filesystem>

namespace zu::utility
{

/// Each element valid by the path-element rule; empty elements are skipped.
bool AreValidPathElements(std::filesystem::path::const_iterator first,
                          std::filesystem::path::const_iterator last);

/// Every element after the root is valid; false for an empty path.
bool IsValidRelativePath(const std::filesystem::path& path);

/// Checks the length of the path and the characters of the part that does not exist yet. Folders that
/// already exist are never judged. The canonical-form step may throw `std::filesystem::filesystem_error`.
zu::error::Error ValidatePath(const std::filesystem::path& path);

} // namespace zu::utility
