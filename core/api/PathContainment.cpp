#include "api/PathContainment.h"

#include <filesystem>
#include <vector>

namespace zu::dlvo
{
namespace
{
// The elements of the normalised path; the empty element that a trailing separator leaves is dropped.
std::vector<std::filesystem::path> NormalElements(std::string_view text)
{
    std::vector<std::filesystem::path> elements;
    for (const auto& element : std::filesystem::path(text).lexically_normal())
    {
        if (!element.empty())
        {
            elements.push_back(element);
        }
    }
    return elements;
}

bool IsPathWithinRoot(std::string_view path, std::string_view root, bool rootItself)
{
    const std::vector<std::filesystem::path> pathElements = NormalElements(path);
    if (root.empty())
    {
        return !pathElements.empty() && pathElements.front() != "..";
    }
    const std::vector<std::filesystem::path> rootElements = NormalElements(root);
    if (pathElements.size() < rootElements.size() ||
        (pathElements.size() == rootElements.size() && !rootItself))
    {
        return false;
    }
    for (std::size_t index = 0; index < rootElements.size(); ++index)
    {
        if (pathElements[index] != rootElements[index])
        {
            return false;
        }
    }
    // A relative root that climbs ("../out") is matched as written: its ".." elements are compared like
    // names, and the path cannot climb further than the root without leaving the common prefix.
    return true;
}
} // namespace

bool IsPathBelowRoot(std::string_view path, std::string_view root)
{
    return IsPathWithinRoot(path, root, false);
}

bool IsPathAtOrBelowRoot(std::string_view path, std::string_view root)
{
    return IsPathWithinRoot(path, root, true);
}
} // namespace zu::dlvo
