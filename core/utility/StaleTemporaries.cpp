#include "utility/StaleTemporaries.h"

#include <cerrno>
#include <charconv>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include <signal.h>

namespace zu::utility
{
namespace
{

// A process id that names no running process (another user's process answers EPERM, not ESRCH).
bool IsGone(pid_t process)
{
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// The digits of `text` up to its end or the first non-digit, consumed; empty without any.
std::optional<unsigned long long> TakeNumber(std::string_view& text)
{
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
    {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// Per folder listed by this process: the stale temporaries found in it, by their target's name.
class StaleTemporaryIndex
{
public:
    std::vector<std::filesystem::path> Take(const std::filesystem::path& folder,
                                            const std::string& targetName)
    {
        const std::lock_guard lock(mutex_);
        auto [entry, isNew] = folders_.try_emplace(folder.string());
        if (isNew)
        {
            entry->second = List(folder);
        }
        std::vector<std::filesystem::path> found;
        if (const auto named = entry->second.find(targetName); named != entry->second.end())
        {
            found = std::move(named->second);
            entry->second.erase(named);
        }
        return found;
    }

private:
    using ByTarget = std::map<std::string, std::vector<std::filesystem::path>>;

    // Temporaries are told by their shape: a leading dot, ".tmp-", two numbers. Their target's name is
    // what lies between; only the owners that are gone are kept.
    static ByTarget List(const std::filesystem::path& folder)
    {
        ByTarget found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        {
            const std::string name = entry.path().filename().string();
            const std::size_t marker = name.rfind(".tmp-");
            if (name.size() < 2 || name[0] != '.' || marker == std::string::npos || marker < 2)
            {
                continue;
            }
            const std::string targetName = name.substr(1, marker - 1);
            const std::optional<pid_t> owner = TemporaryOwner(name, targetName);
            if (owner && IsGone(*owner))
            {
                found[targetName].push_back(entry.path());
            }
        }
        return found;
    }

    std::mutex mutex_;
    std::map<std::string, ByTarget> folders_;
};

StaleTemporaryIndex& Index()
{
    static StaleTemporaryIndex index;
    return index;
}

} // namespace

std::optional<pid_t> TemporaryOwner(const std::string& fileName, const std::string& targetName)
{
    const std::string prefix = "." + targetName + ".tmp-";
    if (!fileName.starts_with(prefix))
    {
        return std::nullopt;
    }
    std::string_view rest(fileName);
    rest.remove_prefix(prefix.size());
    const std::optional<unsigned long long> process = TakeNumber(rest);
    if (!process || *process == 0 ||
        *process > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()) ||
        !rest.starts_with('-'))
    {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    if (!TakeNumber(rest) || !rest.empty())
    {
        return std::nullopt;
    }
    return static_cast<pid_t>(*process);
}

void RemoveStaleTemporaries(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (const std::filesystem::path& temporary : Index().Take(folder, target.filename().string()))
    {
        // Asked again: a process id freed since the listing may have been given to a new writer.
        const std::optional<pid_t> owner =
            TemporaryOwner(temporary.filename().string(), target.filename().string());
        if (owner && IsGone(*owner))
        {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
    }
}

} // namespace zu::utility
