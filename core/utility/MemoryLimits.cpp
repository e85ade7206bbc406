#include "utility/MemoryLimits.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace zu::utility
{
namespace
{

std::optional<uint64_t> PhysicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
    {
        return std::nullopt;
    }
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

// A container's limit; "max" (none) and a missing file give nothing.
std::optional<uint64_t> ControlGroupLimit()
{
    std::ifstream file("/sys/fs/cgroup/memory.max");
    uint64_t limit = 0;
    if (!(file >> limit))
    {
        return std::nullopt;
    }
    return limit;
}

std::optional<uint64_t> AddressSpaceLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    {
        return std::nullopt;
    }
    return static_cast<uint64_t>(limit.rlim_cur);
}

} // namespace

uint64_t UsableMemoryBytes()
{
    uint64_t usable = std::numeric_limits<uint64_t>::max();
    for (const std::optional<uint64_t>& limit : {PhysicalMemory(), ControlGroupLimit(), AddressSpaceLimit()})
    {
        if (limit)
        {
            usable = std::min(usable, *limit);
        }
    }
    return usable == std::numeric_limits<uint64_t>::max() ? 0 : usable;
}

} // namespace zu::utility
