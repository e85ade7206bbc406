#include "utility/ControlGroupMemory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zu::utility
{
namespace
{

// v1 writes its "no limit" as the largest page-aligned 63-bit number; no machine has this much.
constexpr uint64_t kNoMachineHasThisMuch = uint64_t{1} << 62;

// Where this process sits in each hierarchy, as /proc/self/cgroup names it; empty when it names none.
struct GroupPaths
{
    std::optional<std::string> unified;
    std::optional<std::string> memory;
};

std::optional<std::string> ReadGroupFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
    {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

bool NamesMemoryController(std::string_view controllers)
{
    while (!controllers.empty())
    {
        const std::size_t comma = controllers.find(',');
        if (controllers.substr(0, comma) == "memory")
        {
            return true;
        }
        controllers = comma == std::string_view::npos ? std::string_view() : controllers.substr(comma + 1);
    }
    return false;
}

// Lines "<hierarchy id>:<controllers>:<path>"; the path may hold colons itself.
GroupPaths ParseGroupPaths(std::string_view text)
{
    GroupPaths paths;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);)
    {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
        {
            continue;
        }
        const std::string_view id(line.data(), first);
        const std::string_view controllers(line.data() + first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        if (id == "0" && controllers.empty())
        {
            paths.unified = std::move(path);
        }
        else if (NamesMemoryController(controllers))
        {
            paths.memory = std::move(path);
        }
    }
    return paths;
}

// A limit file's number; "max" (v2's "none"), 0, a number no machine has and anything else give nothing.
std::optional<uint64_t> ParseLimit(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    {
        text.remove_suffix(1);
    }
    uint64_t limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || limit == 0 ||
        limit >= kNoMachineHasThisMuch)
    {
        return std::nullopt;
    }
    return limit;
}

// The group's folder and each parent up to the mount's own folder. A path that leaves the mount (a group
// outside this process's cgroup namespace reads "/.."), or none at all, gives the mount's folder alone.
std::vector<std::filesystem::path> GroupAndParents(const std::filesystem::path& mount,
                                                   const std::optional<std::string>& group)
{
    std::vector<std::filesystem::path> folders{mount};
    if (!group)
    {
        return folders;
    }
    const std::filesystem::path relative = std::filesystem::path(*group).relative_path().lexically_normal();
    std::filesystem::path folder = mount;
    for (const std::filesystem::path& part : relative)
    {
        if (part == "..")
        {
            return {mount};
        }
        if (part.empty() || part == ".")
        {
            continue;
        }
        folder /= part;
        folders.push_back(folder);
    }
    return folders;
}

// The smallest limit the file holds in the group's folder or its parents.
std::optional<uint64_t> SmallestLimit(const std::filesystem::path& mount,
                                      const std::optional<std::string>& group, const char* file)
{
    std::optional<uint64_t> smallest;
    for (const std::filesystem::path& folder : GroupAndParents(mount, group))
    {
        const std::optional<std::string> text = ReadGroupFile(folder / file);
        const std::optional<uint64_t> limit = text ? ParseLimit(*text) : std::nullopt;
        if (limit && (!smallest || *limit < *smallest))
        {
            smallest = limit;
        }
    }
    return smallest;
}

} // namespace

std::optional<uint64_t> ControlGroupMemoryLimit(const std::filesystem::path& root)
{
    const GroupPaths paths = ParseGroupPaths(ReadGroupFile(root / "proc/self/cgroup").value_or(""));
    const std::filesystem::path mount = root / "sys/fs/cgroup";
    std::optional<uint64_t> limit = SmallestLimit(mount, paths.unified, "memory.max");
    const std::optional<uint64_t> v1 = SmallestLimit(mount / "memory", paths.memory, "memory.limit_in_bytes");
    if (v1 && (!limit || *v1 < *limit))
    {
        limit = v1;
    }
    return limit;
}

} // namespace zu::utility
