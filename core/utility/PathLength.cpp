/*
 * Measures paths in UTF-16 code units and checks both the whole path and each of its elements
 * against a limit of 247.
 */
#include "utility/PathLength.h"

#include "utility/Utf.h"

#include <algorithm>

namespace zu::utility
{

unsigned GetMaxPathLength()
{
    return 247;
}

unsigned GetMaxPathElementLength()
{
    return 247;
}

unsigned GetPathLength(const std::filesystem::path& path)
{
    return static_cast<unsigned>(CountUtf16Units(path.native()));
}

bool HasTooLongPathElement(const std::filesystem::path& path)
{
    // Iterating "/a/b" yields "/", "a" and "b"; each is measured separately.
    return std::ranges::any_of(path, [](const std::filesystem::path& element)
                               { return GetPathLength(element) > GetMaxPathElementLength(); });
}

bool IsPathTooLong(const std::filesystem::path& path)
{
    return GetPathLength(path) > GetMaxPathLength() || HasTooLongPathElement(path);
}

} // namespace zu::utility
