#pragma once

#include "zu/containers/Containers.h"

#include <filesystem>
#include <string>

// The saved preferences file "DelvoUserPreferences.json" of the configuration folder, and the reading
// of preferences over a copy of the defaults.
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
} // namespace zu::dlvo
