/*
 * Splits a path by walking its elements and querying each growing prefix. An element goes to the
 * existing part when the prefix ending in it exists, and to the missing part otherwise. After the
 * first query that fails, no later prefix is queried and all remaining elements go to the missing
 * part. For example, with "/tmp" present, "/tmp/new/sub" splits into "/tmp" and "new/sub".
 */
#include "utility/PathSplitting.h"

#include <system_error>

namespace zu::utility
{
namespace
{

enum class Presence
{
    Exists,
    Missing,
    Unknown,
};

Presence QueryPresence(const std::filesystem::path& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // file_type::none marks a query that failed, which differs from a path that is merely absent.
    if (status.type() == std::filesystem::file_type::none)
    {
        return Presence::Unknown;
    }
    return std::filesystem::exists(status) ? Presence::Exists : Presence::Missing;
}

} // namespace

void SplitExistingPath(const std::filesystem::path& path, std::filesystem::path& existing,
                       std::filesystem::path& missing)
{
    // Both outputs are cleared, so reused objects do not keep elements from an earlier call.
    existing.clear();
    missing.clear();
    std::filesystem::path prefix;
    bool unknown = false;
    for (const auto& element : path)
    {
        prefix /= element;
        // Once an element cannot be examined, the rest is treated as missing so that no element is lost.
        if (!unknown)
        {
            const auto presence = QueryPresence(prefix);
            unknown = presence == Presence::Unknown;
            if (presence == Presence::Exists)
            {
                existing /= element;
                continue;
            }
        }
        missing /= element;
    }
}

std::filesystem::path GetExistingPathPart(const std::filesystem::path& path)
{
    std::filesystem::path existing;
    std::filesystem::path missing;
    SplitExistingPath(path, existing, missing);
    return existing;
}

} // namespace zu::utility
