#pragma once

#include "error/Error.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace zu::utility
{

/// Prepares the folder that will hold the file at `filePath`: `PrepareDirectory` of its parent. A failure's
/// message ends with `, so "<filePath>" is not written`.
zu::error::Error EnsureDirectory(const std::filesystem::path& filePath, bool checkWritable);

/// Creates the folder when it is missing, then probes it. File-system exceptions become value 13 or -1.
zu::error::Error PrepareDirectory(const std::filesystem::path& directory, bool checkWritable);

/// `CheckDirectoryWritable` when asked for, else `CheckDirectoryReadable`.
zu::error::Error CheckDirectory(const std::filesystem::path& directory, bool checkWritable);

/// Creates and removes a probe file in the folder. Status queries and the removal may throw.
zu::error::Error CheckDirectoryWritable(const std::filesystem::path& directory);

/// Lists the folder. Status queries and listing errors after the first entry may throw.
zu::error::Error CheckDirectoryReadable(const std::filesystem::path& directory);

/// The probe file name of a counter value: four base-26 letters, most significant first, and ".tmp".
std::string GetProbeFileName(uint16_t counter);

/// The counter value the next probe will start from; the counter is shared by the whole process.
uint16_t PeekProbeCounter();

} // namespace zu::utility
