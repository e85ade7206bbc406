#include "utility/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zu::utility
{
namespace
{

/// A file opened for reading. Opened without waiting, so that a FIFO does not block, and tested for
/// being a regular file on the opened descriptor, so that the test and the read see the same file.
class OpenFile
{
public:
    explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~OpenFile()
    {
        if (fd_ >= 0)
        {
            ::close(fd_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    /// The size of a regular file; empty for anything else.
    std::optional<std::size_t> RegularFileSize() const
    {
        struct stat status
        {
        };
        if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))
        {
            return std::nullopt;
        }
        return static_cast<std::size_t>(status.st_size);
    }

    /// Everything up to the end of the file, which may have grown or shrunk since its size was taken.
    std::optional<std::string> ReadAll(std::size_t expectedSize) const
    {
        std::string text(expectedSize, '\0');
        std::size_t filled = 0;
        while (true)
        {
            if (filled == text.size())
            {
                text.resize(text.size() + kGrowth);
            }
            const ssize_t got = ::read(fd_, text.data() + filled, text.size() - filled);
            if (got < 0 && errno == EINTR)
            {
                continue;
            }
            if (got < 0)
            {
                return std::nullopt;
            }
            if (got == 0)
            {
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        text.resize(filled);
        return text;
    }

private:
    static constexpr std::size_t kGrowth = 64 * 1024;
    int fd_;
};

/// Line ends as text-mode reading gives them on the platform the files come from.
std::string ToLfLineEnds(std::string text)
{
    const std::string::size_type first = text.find('\r');
    if (first == std::string::npos)
    {
        return text;
    }
    std::string::size_type kept = first;
    for (std::string::size_type i = first; i < text.size(); ++i)
    {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        {
            continue;
        }
        text[kept++] = text[i];
    }
    text.resize(kept);
    return text;
}

bool HasMatchingExtension(const std::filesystem::path& path, std::string_view extension)
{
    if (!path.has_extension() || extension.empty())
    {
        return true;
    }
    return ToLower("." + std::string(extension)) == ToLower(path.extension().string());
}

} // namespace

std::optional<std::string> ReadFile(const std::string& path)
{
    try
    {
        const OpenFile file(path);
        const std::optional<std::size_t> size = file.RegularFileSize();
        if (!size)
        {
            return std::nullopt;
        }
        std::optional<std::string> text = file.ReadAll(*size);
        if (!text)
        {
            return std::nullopt;
        }
        return ToLfLineEnds(*std::move(text));
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

std::optional<std::string> ReadFileWithExtension(const std::filesystem::path& path,
                                                 std::string_view extension)
{
    if (!HasMatchingExtension(path, extension))
    {
        return std::nullopt;
    }
    return ReadFile(path.string());
}

std::string ToLower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace zu::utility
