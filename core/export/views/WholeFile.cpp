#include "export/views/WholeFile.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <system_error>

#include <unistd.h>

namespace zu::dlvo::view
{
namespace
{

// Unique within the process by the counter, across processes by the process id. A leading dot keeps
// the name out of plain folder listings while it is being written.
std::filesystem::path MakeTemporarySibling(const std::filesystem::path& target)
{
    static std::atomic<uint64_t> counter{0};
    const uint64_t number = counter.fetch_add(1, std::memory_order_relaxed);
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(number);
    return target.parent_path() / name;
}

} // namespace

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

} // namespace zu::dlvo::view
