#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zu::utility
{

// The memory limit of this process's control group, in bytes, read below `root` ("/" for this machine):
// the groups named for it in proc/self/cgroup, each with its parents up to the mount's own, as cgroup v2
// ("0::<path>" -> sys/fs/cgroup/<path>/memory.max) and cgroup v1 (the "memory" controller's line ->
// sys/fs/cgroup/memory/<path>/memory.limit_in_bytes). The smallest limit found wins; "max", a limit no
// machine has (4 EiB or more, as v1 writes "none"), 0, a missing file and anything but a decimal number
// give none. The mounts' own files (sys/fs/cgroup/memory.max, a container's own group) are read even
// when proc/self/cgroup names no group.
std::optional<uint64_t> ControlGroupMemoryLimit(const std::filesystem::path& root);

} // namespace zu::utility
