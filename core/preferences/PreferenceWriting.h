#pragma once

#include "zu/containers/Containers.h"

#include <filesystem>
#include <ostream>

namespace zu::dlvo
{
// Writes valid preferences as JSON to the path with its extension replaced by ".json". The text goes to
// a temporary file beside it, which then replaces the file, so a failure never leaves a half-written
// file behind. With merge the file holds every key, the defaults filling the gaps. False, with the
// reason logged, when prefs is invalid, the folder cannot be prepared or the file cannot be written.
bool WritePreferences(const containers::ICompoundObject* prefs, std::filesystem::path path, bool merge);
// The same onto a stream.
bool WritePreferencesToStream(const containers::ICompoundObject* prefs, std::ostream& stream, bool merge);
} // namespace zu::dlvo
