/*
 * Reports the smallest readable memory limit among physical memory, the control-group limit
 * queried for "/" and RLIMIT_AS; a limit that cannot be read is skipped.
 */
#include "utility/MemoryLimits.h"

#include "utility/ControlGroupMemory.h"

#include <algorithm>
#include <limits>
#include <optional>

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
    // For example 4,194,304 pages of 4096 bytes give 17,179,869,184 bytes.
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

std::optional<uint64_t> AddressSpaceLimit()
{
    rlimit limit{};
    // An unlimited address space counts as no limit, so it never takes part in the minimum.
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
    for (const std::optional<uint64_t>& limit :
         {PhysicalMemory(), ControlGroupMemoryLimit("/"), AddressSpaceLimit()})
    {
        if (limit)
        {
            usable = std::min(usable, *limit);
        }
    }
    // The starting maximum survives only when none of the three limits could be read, and that
    // case is reported as 0.
    return usable == std::numeric_limits<uint64_t>::max() ? 0 : usable;
}

} // namespace zu::utility
