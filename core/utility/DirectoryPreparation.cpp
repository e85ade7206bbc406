/*
 * Makes sure a folder exists and can be used, optionally the parent folder of a file about to be
 * written. PrepareDirectory rejects over-long paths, creates a missing folder, then runs
 * CheckDirectory, which either creates and removes an exclusive probe file (writable) or lists
 * every entry (readable); file-system exceptions raised on that path become error values there.
 * Probe names come from one process-wide atomic counter, so threads probing at once try different
 * names, and a name already present only moves the probe on to the next counter value.
 */
#include "utility/DirectoryPreparation.h"

#include "utility/FileStatus.h"
#include "utility/FileSystemErrors.h"
#include "utility/PathLength.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zu::utility
{
namespace
{

// Names already taken by someone else's files are skipped, but not forever.
constexpr int kMaxProbeAttempts = 64;

// Wraps from 65535 to 0; each probe attempt uses up one value, whether or not its name was free.
std::atomic<uint16_t> probeCounter{0};

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

/// The path without its last element and the separators before it, never cutting into the root.
std::filesystem::path GetParentDirectory(const std::filesystem::path& filePath)
{
    const std::string& text = filePath.native();
    const std::size_t rootLength = filePath.root_path().native().size();
    std::size_t end = text.size();
    // Example: "/tmp/a//b.txt" with root "/" (length 1): this loop stops after "/tmp/a//" (end 8),
    // the next drops both slashes (end 6), giving "/tmp/a"; "/b.txt" stops at the root and gives
    // "/", and "b.txt" gives an empty path.
    while (end > rootLength && !IsSeparator(text[end - 1]))
    {
        --end;
    }
    while (end > rootLength && IsSeparator(text[end - 1]))
    {
        --end;
    }
    return text.substr(0, end);
}

/// Value 3: a folder in which no file can be created, with the operating system's reason.
zu::error::Error MakeNotWritableError(const std::filesystem::path& directory, const std::string& reason)
{
    return MakeFileSystemError(PathNotAccessible,
                               "folder is not writable: \"" + directory.string() + "\": " + reason);
}

/// Values 2 and 12 of the probes, or nothing when the path is an existing folder.
std::optional<zu::error::Error> CheckIsExistingDirectory(const std::filesystem::path& directory)
{
    const auto status = QueryFileStatus(directory, "status");
    if (!std::filesystem::exists(status))
    {
        return MakeFileSystemError(PathDoesNotExist, "path does not exist (" + directory.string() + ")");
    }
    if (!std::filesystem::is_directory(status))
    {
        return MakeFileSystemError(PathNotADirectory,
                                   "path exists and isn't a directory (" + directory.string() + ")");
    }
    return std::nullopt;
}

enum class ProbeOutcome
{
    Created,
    NameTaken,
    Failed,
};

/// Creates the probe exclusively: a file of the user's that happens to have the name is never touched.
/// A failure leaves its errno in `error`.
ProbeOutcome CreateProbeFile(const std::filesystem::path& probe, int& error)
{
    const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
    {
        error = errno;
        return error == EEXIST ? ProbeOutcome::NameTaken : ProbeOutcome::Failed;
    }
    ::close(descriptor);
    return ProbeOutcome::Created;
}

zu::error::Error PrepareExistingOrNewDirectory(const std::filesystem::path& directory, bool checkWritable)
{
    // Only something other than a folder at the path is an error here; a missing path falls
    // through and is created.
    const auto status = QueryFileStatus(directory, "exists");
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    {
        return MakeFileSystemError(PathNotADirectory,
                                   "path exists but is not a directory (" + directory.string() + ")");
    }
    if (!std::filesystem::is_directory(status))
    {
        // Creates every missing ancestor as well; a failure throws filesystem_error, which
        // PrepareDirectory catches.
        std::filesystem::create_directories(directory);
    }
    // The check runs even right after creation, so a folder that was made but can't be written or
    // listed still fails.
    zu::error::Error check = CheckDirectory(directory, checkWritable);
    return check.IsSuccess() ? MakeFileSystemSuccess() : check;
}

/// Every file of a folder that cannot be used gets a record of its own: it says which file that is.
zu::error::Error NameTheFileNotWritten(zu::error::Error failure, const std::filesystem::path& filePath)
{
    const std::string notWritten = "\"" + filePath.string() + "\" is not written";
    const bool hasMessage = failure.message && !failure.message->empty();
    // Example: "folder is not writable: \"/x\": Permission denied" gains ", so \"/x/f\" is not
    // written"; an absent or empty message becomes that second part alone.
    failure.message = hasMessage ? *failure.message + ", so " + notWritten : notWritten;
    return failure;
}

} // namespace

zu::error::Error EnsureDirectory(const std::filesystem::path& filePath, bool checkWritable)
{
    // A success passes through untouched; only failures name the file.
    zu::error::Error prepared = PrepareDirectory(GetParentDirectory(filePath), checkWritable);
    return prepared.IsSuccess() ? prepared : NameTheFileNotWritten(std::move(prepared), filePath);
}

zu::error::Error PrepareDirectory(const std::filesystem::path& directory, bool checkWritable)
{
    // An empty path, as GetParentDirectory gives for a bare file name, is reported ready without
    // any file-system call.
    if (directory.empty())
    {
        return MakeFileSystemSuccess();
    }
    // Checked before any file-system call, so an over-long path gets its own error.
    if (IsPathTooLong(directory))
    {
        return MakePathTooLongError(directory);
    }
    try
    {
        return PrepareExistingOrNewDirectory(directory, checkWritable);
    }
    catch (const std::filesystem::filesystem_error& exception)
    {
        // A name the system itself rejects as too long gets the same error as the check above.
        if (exception.code() == std::errc::filename_too_long)
        {
            return MakePathTooLongError(directory);
        }
        // Any other file-system failure, including those thrown by CheckDirectoryReadable or the
        // probe removal, is reported with the exception's text.
        return MakeFileSystemError(UnexpectedFileSystemException,
                                   std::string("filesystem exception: ") + exception.what());
    }
}

zu::error::Error CheckDirectory(const std::filesystem::path& directory, bool checkWritable)
{
    return checkWritable ? CheckDirectoryWritable(directory) : CheckDirectoryReadable(directory);
}

zu::error::Error CheckDirectoryWritable(const std::filesystem::path& directory)
{
    if (auto failure = CheckIsExistingDirectory(directory))
    {
        return *failure;
    }
    for (int attempt = 0; attempt < kMaxProbeAttempts; ++attempt)
    {
        // Each attempt takes a fresh counter value, so a probe in another thread never shares the
        // name.
        const std::filesystem::path probe = directory / GetProbeFileName(probeCounter.fetch_add(1));
        // The folder alone may pass the length check while folder plus the eight-character name
        // does not.
        if (IsPathTooLong(probe))
        {
            return MakePathTooLongError(probe);
        }
        int error = 0;
        switch (CreateProbeFile(probe, error))
        {
        case ProbeOutcome::Created:
            // Removal can throw; reached through PrepareDirectory, that becomes an error value.
            std::filesystem::remove(probe);
            return MakeFileSystemSuccess();
        case ProbeOutcome::NameTaken:
            // A file of that name already exists; it is left alone and the next name is tried.
            continue;
        case ProbeOutcome::Failed:
            // Any other errno, such as a refused permission, ends the probe at once; it is not
            // retried under another name.
            return MakeNotWritableError(directory, std::generic_category().message(error));
        }
    }
    // Reached only when all 64 attempts hit existing names.
    return MakeNotWritableError(directory, "every probe file name is taken");
}

zu::error::Error CheckDirectoryReadable(const std::filesystem::path& directory)
{
    if (auto failure = CheckIsExistingDirectory(directory))
    {
        return *failure;
    }
    std::error_code error;
    // The error_code form turns a folder that can't be opened into an error value instead of an
    // exception.
    std::filesystem::directory_iterator entry(directory, error);
    if (error)
    {
        return MakeAccessError(error.message());
    }
    // Walking every entry makes a failing listing show up here; such an error is thrown as
    // filesystem_error, which PrepareDirectory converts.
    while (entry != std::filesystem::directory_iterator())
    {
        entry.increment(error);
        if (error)
        {
            throw std::filesystem::filesystem_error("directory_iterator::operator++", directory, error);
        }
    }
    return MakeFileSystemSuccess();
}

std::string GetProbeFileName(uint16_t counter)
{
    std::string name(4, 'a');
    unsigned rest = counter;
    // Four letters hold 26^4 = 456976 values, more than a uint16_t reaches, so distinct counters
    // give distinct names; 27 = 1·26 + 1 gives "aabb" and 65535 gives "dsyp".
    for (auto letter = name.rbegin(); letter != name.rend(); ++letter)
    {
        *letter = static_cast<char>('a' + rest % 26);
        rest /= 26;
    }
    return name + ".tmp";
}

uint16_t PeekProbeCounter()
{
    // Reads without advancing; another thread may take this value before the next probe here does.
    return probeCounter.load();
}

} // namespace zu::utility
