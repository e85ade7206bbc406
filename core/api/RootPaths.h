#pragma once

#include "zu/containers/ICompoundObject.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zu::dlvo
{
// A root preference's text as a normalised path ('\' to '/', no trailing '/').
std::filesystem::path ReadRootPath(const containers::ICompoundObject* preferences, const std::string& key);

// The recordings root ("HarrowenRecordingsRootPath") exists and is a directory. A root that still holds an
// unexpanded ${NAME} is never valid: it names no folder the user chose.
bool IsRecordingsRootValid(const containers::ICompoundObject* preferences);

// The output root ("DelvoOutputRootPath") is a directory that accepts a probe file; a missing one is
// created with its parents first (after an INFO line). A root holding an unexpanded ${NAME} is refused
// without creating anything, so no folder appears below the current one.
bool IsOutputRootUsable(const containers::ICompoundObject* preferences);

// What makes the output root unusable (the system's reason where it gave one), or nothing when it is
// usable; prepares the root as IsOutputRootUsable does.
std::optional<std::string> FindOutputRootProblem(const containers::ICompoundObject* preferences);

// The checks above; a failure is reported as the root's kFailed record of the "FileSystem" category, the
// output root's with ": " and the reason after the path.
bool CheckRecordingsRoot(const containers::ICompoundObject* preferences);
bool CheckOutputRoot(const containers::ICompoundObject* preferences);
} // namespace zu::dlvo
