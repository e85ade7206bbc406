/*
 * Is the output stream's buffer for the JSON file, writing straight to a POSIX descriptor on a
 * temporary path that WholeFile later renames into place. Open must come before any write.
 * Overflow and xsputn both go through WriteAll, which records the first failure with its reason
 * and refuses everything after it. Commit flushes, closes and renames only if no write, close or
 * stream state failed. Close can run more than once.
 */
#include "export/outputs/json/CameraJsonFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace zu::dlvo::exporter::json
{

// whole_ is declared before stream_; stream_ uses this object as its buffer.
CameraJsonFile::CameraJsonFile(std::filesystem::path target) : whole_(std::move(target)), stream_(this) {}

CameraJsonFile::~CameraJsonFile()
{
    // Closing here never renames, so only Commit puts the file in place.
    Close();
}

bool CameraJsonFile::Open()
{
    // The mode of a file std::ofstream creates.
    descriptor_ = ::open(whole_.TemporaryPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor_ < 0)
    {
        reason_ = utility::SystemErrorText(errno);
        return false;
    }
    return true;
}

bool CameraJsonFile::Commit()
{
    // The flush pushes any bytes still in the stream through overflow/xsputn before the close.
    stream_.flush();
    const bool closed = Close();
    // The stream check catches a short xsputn, which has set the stream's badbit.
    if (failed_ || !closed || !stream_)
    {
        return false;
    }
    if (!whole_.Commit())
    {
        reason_ = whole_.FailureReason();
        return false;
    }
    return true;
}

CameraJsonFile::int_type CameraJsonFile::overflow(int_type character)
{
    if (traits_type::eq_int_type(character, traits_type::eof()))
    {
        // An EOF argument is a flush request, not a byte, and counts as success.
        return traits_type::not_eof(character);
    }
    const char byte = traits_type::to_char_type(character);
    return WriteAll(&byte, 1) ? character : traits_type::eof();
}

std::streamsize CameraJsonFile::xsputn(const char* bytes, std::streamsize count)
{
    // Returning 0 on failure makes the ostream mark itself bad.
    return WriteAll(bytes, static_cast<std::size_t>(count)) ? count : 0;
}

bool CameraJsonFile::WriteAll(const char* bytes, std::size_t count)
{
    while (!failed_ && count > 0)
    {
        const ssize_t written = ::write(descriptor_, bytes, count);
        // An interrupted call is retried with the same bytes.
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        // A write of zero bytes counts as a failure, with errno 0 as its reason, so the loop
        // cannot spin.
        if (written <= 0)
        {
            failed_ = true;
            reason_ = utility::SystemErrorText(written < 0 ? errno : 0);
            break;
        }
        // Partial writes advance the pointer and loop until all bytes are out.
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return !failed_;
}

bool CameraJsonFile::Close()
{
    if (descriptor_ < 0)
    {
        return true;
    }
    const int closed = ::close(descriptor_);
    // The descriptor is cleared before any error check, so a second Close returns at once.
    descriptor_ = -1;
    // A close error only counts when nothing failed before, so the first reason is kept.
    if (closed != 0 && !failed_)
    {
        failed_ = true;
        reason_ = utility::SystemErrorText(errno);
    }
    return !failed_;
}

} // namespace zu::dlvo::exporter::json
