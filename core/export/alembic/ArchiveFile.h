#pragma once

#include "CameraArchiveInput.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

namespace zu::dlvo::alembic
{

// Writes a laid-out (unfrozen) archive to a seekable binary stream positioned at 0, then sets the
// frozen flag as the very last write, so a reader never takes a partly written archive for a whole one.
// False when the stream fails.
bool WriteArchiveToStream(const std::vector<uint8_t>& archive, std::ostream& out);

// Writes a file through `write` into a temporary file beside `path` and renames it into place. When
// `write` returns false or throws, or the stream fails, the temporary file is removed, an existing file
// at `path` stays as it was, and the result is false. The parent folder must exist.
bool ReplaceFileWhole(const std::filesystem::path& path, const std::function<bool(std::ostream&)>& write);

// The camera stage as an Alembic archive at `path`, written whole or not at all.
bool WriteCameraArchiveFile(const std::filesystem::path& path, const CameraArchiveInput& input);

} // namespace zu::dlvo::alembic
