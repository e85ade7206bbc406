/*
 * Creates a uniquely named folder under the system temporary directory, lets callers write files
 * into it by relative path, and deletes the whole tree when the object is destroyed. The
 * constructor fixes path_, and both WriteFile overloads resolve paths against it. The destructor
 * first restores owner rights across the tree with OpenForRemoval, so that entries whose
 * permissions were taken away can still be removed.
 */
#include "zu/testing/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace zu::testing
{

namespace
{

// Gives the owner every right on the folder and below, so remove_all can enter and delete.
void OpenForRemoval(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    // The root gets its rights before the loop so the iterator can open it; perm_options::add
    // keeps any bits that are already set.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
    {
        // Symlinks are skipped because fs::permissions follows them and would change their
        // targets, which can lie outside the folder.
        if (it->is_symlink(ignored))
            continue;
        // A directory gets its rights here, before increment() tries to descend into it, so
        // folders made unreadable by a test can still be walked.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}

} // namespace

TemporaryFolder::TemporaryFolder(std::string_view prefix)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the trailing XXXXXX inside the buffer itself, so pattern holds the created
    // folder's name once the call succeeds.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // Rights must be restored first; otherwise remove_all could fail inside unreadable or
    // unwritable subfolders.
    OpenForRemoval(path_);
    std::error_code ignored;
    // The error_code overload is used so that a failed removal does not throw out of the
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::WriteFile(const std::filesystem::path& relative,
                                                 const std::vector<uint8_t>& bytes) const
{
    return WriteFile(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::filesystem::path TemporaryFolder::WriteFile(const std::filesystem::path& relative,
                                                 std::string_view text) const
{
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode writes the bytes without newline translation, and trunc replaces any existing
    // file of the same name.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The stream is closed before it is checked, so a failure while flushing also sets its state
    // and is reported.
    stream.close();
    if (!stream)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

} // namespace zu::testing
