#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace zu::utility
{

// The process that made `fileName` as a whole-file temporary of a file named `targetName`
// ("." + target name + ".tmp-" + process id + "-" + counter); empty for any other name.
std::optional<pid_t> TemporaryOwner(const std::string& fileName, const std::string& targetName);

// Removes the whole-file temporaries of `target` that processes which are gone left beside it (an export
// that was killed while writing). A temporary whose process still runs on this machine is being written
// and stays. The folder is listed once per process, on the first call for it; calls for its other files
// use that listing, so writing many files into one folder costs one listing, not one per file.
void RemoveStaleTemporaries(const std::filesystem::path& target);

} // namespace zu::utility
