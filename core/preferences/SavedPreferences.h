#pragma once

#include "zu/containers/Containers.h"

#include <filesystem>
#include <ostream>
#include <string>

// The saved preferences file "DelvoUserPreferences.json" of the configuration folder, the reading of
// preferences over a copy of the defaults and their writing as JSON.
namespace zu::dlvo
{
inline constexpr const char* kSavedPreferencesFileName = "DelvoUserPreferences.json";

// The saved file's path; empty when the configuration folder is unknown (ZU_DELVO_ROOT_DIR unset).
std::filesystem::path GetSavedPreferencesPath();
// Logs, once per call, that nothing is read or saved because the installation root is not set.
void WarnNoConfigurationFolder();

// A new object: a copy of the defaults with the file read over it, validated and sanitised; null when the
// file cannot be loaded or fails validation (the reasons are logged).
containers::ICompoundObject* ReadPreferences(const std::filesystem::path& path);
// The same with the JSON text in place of the file.
containers::ICompoundObject* ReadPreferencesFromText(const std::string& text);

// Writes valid preferences as JSON to the path with its extension replaced by ".json". The text goes to
// a temporary file beside it, which then replaces the file, so a failure never leaves a half-written
// file behind. With merge the file holds every key, the defaults filling the gaps. False, with the
// reason logged, when prefs is invalid, the folder cannot be prepared or the file cannot be written.
bool WritePreferences(const containers::ICompoundObject* prefs, std::filesystem::path path, bool merge);
// The same onto a stream.
bool WritePreferencesToStream(const containers::ICompoundObject* prefs, std::ostream& stream, bool merge);
} // namespace zu::dlvo
