/*
 * Names sessions from one process-wide counter.
 */
#include "network/SessionName.h"

#include <fmt/format.h>

#include <atomic>

namespace zu::network
{

std::string FormatSessionName(std::uint32_t number)
{
    return fmt::format("Session_{:03}", number);
}

std::string NextSessionName()
{
    static std::atomic<std::uint32_t> counter{0};
    // fetch_add is atomic, so concurrent constructions get distinct numbers; past the largest
    // uint32 value it wraps to 0.
    return FormatSessionName(counter.fetch_add(1));
}

} // namespace zu::network
