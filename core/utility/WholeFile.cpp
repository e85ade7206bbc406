#include "utility/WholeFile.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace zu::utility
{

std::filesystem::path MakeTemporarySibling(const std::filesystem::path& target)
{
    // One counter for the whole process, so threads never draw the same number.
    static std::atomic<uint64_t> counter{0};
    const uint64_t number = counter.fetch_add(1, std::memory_order_relaxed);
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(number);
    return target.parent_path() / name;
}

WholeFile::WholeFile(std::filesystem::path target)
    : target_(std::move(target)), temporary_(MakeTemporarySibling(target_))
{
}

WholeFile::~WholeFile()
{
    if (!committed_)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

bool WholeFile::Commit()
{
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error)
    {
        std::filesystem::remove(temporary_, error);
        return false;
    }
    committed_ = true;
    return true;
}

WholeFileWrite WriteFileWhole(const std::filesystem::path& target,
                              const std::function<bool(std::ostream&)>& write)
{
    WholeFile whole(target);
    std::ofstream out(whole.TemporaryPath(), std::ios::binary | std::ios::trunc);
    if (!out.is_open())
    {
        return WholeFileWrite::NotOpened;
    }
    const bool written = write(out);
    out.close();
    if (!written || out.fail() || !whole.Commit())
    {
        return WholeFileWrite::NotWritten;
    }
    return WholeFileWrite::Written;
}

} // namespace zu::utility
