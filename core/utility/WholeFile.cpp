/*
 * Writes a file through a sibling temporary. WriteFileWhole opens a binary stream on a WholeFile's
 * temporary, runs the caller's writer, closes the stream and commits by renaming onto the target.
 * The WholeFile destructor removes the temporary on every path that did not commit, including an
 * exception thrown by the writer. Failure texts come either from errno, read right after the
 * failing stream call, or from the rename's error code.
 */
#include "utility/WholeFile.h"

#include "utility/StaleTemporaries.h"

#include <atomic>
#include <cerrno>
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
    // Relaxed ordering is enough because only the uniqueness of each drawn number matters, not its
    // order against other memory.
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
        failureReason_ = error.message();
        // The same error_code is reused for the removal; failureReason_ was already copied from
        // it, so the rename's message is kept.
        std::filesystem::remove(temporary_, error);
        return false;
    }
    // Marks the rename as done so the destructor does not try to remove the temporary path.
    committed_ = true;
    // Temporaries a killed writer left beside this file are of no use once it is whole.
    RemoveStaleTemporaries(target_);
    return true;
}

std::string NameTargetFile(std::string text, const std::string& temporary, const std::string& target)
{
    if (!temporary.empty())
    {
        // The search resumes after the inserted target, so a target that itself contains the
        // temporary name is not replaced again.
        for (std::size_t at = text.find(temporary); at != std::string::npos;
             at = text.find(temporary, at + target.size()))
        {
            text.replace(at, temporary.size(), target);
        }
    }
    if (text.find(target) == std::string::npos)
    {
        text = "\"" + target + "\": " + text;
    }
    return text;
}

std::string SystemErrorText(int error)
{
    return error == 0 ? std::string() : std::generic_category().message(error);
}

WholeFileWrite WriteFileWhole(const std::filesystem::path& target,
                              const std::function<bool(std::ostream&)>& write, std::string* reason)
{
    // The streams leave errno as the failing call set it; it is cleared first so that an old value is
    // never taken for the reason.
    const auto noteReason = [reason](std::string text)
    {
        if (reason != nullptr)
        {
            *reason = std::move(text);
        }
    };
    WholeFile whole(target);
    errno = 0;
    std::ofstream out(whole.TemporaryPath(), std::ios::binary | std::ios::trunc);
    if (!out.is_open())
    {
        noteReason(SystemErrorText(errno));
        return WholeFileWrite::NotOpened;
    }
    errno = 0;
    const bool written = write(out);
    // errno is read only when the stream has failed; a refusal by `write` on a healthy stream
    // leaves the reason empty.
    int streamError = out.fail() ? errno : 0;
    if (!out.fail())
    {
        errno = 0;
        // Closing flushes buffered bytes, so a full disk may only show up here.
        out.close();
        streamError = out.fail() ? errno : 0;
    }
    if (!written || out.fail())
    {
        noteReason(SystemErrorText(streamError));
        return WholeFileWrite::NotWritten;
    }
    if (!whole.Commit())
    {
        noteReason(whole.FailureReason());
        return WholeFileWrite::NotWritten;
    }
    return WholeFileWrite::Written;
}

} // namespace zu::utility
