#pragma once

#include <cstdint>

namespace zu::utility
{

// The memory this process can hope to use: the smallest of the machine's physical memory, the memory
// limit of its control group (ControlGroupMemoryLimit: its own group and their parents, cgroup v2 and
// v1) and its address-space limit (RLIMIT_AS), each where there is one. 0 when none can be read.
uint64_t UsableMemoryBytes();

} // namespace zu::utility
