#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

namespace zu::utility
{

// A file written under a unique temporary name beside its target and renamed into place when complete,
// so a reader never sees a half-written file and an earlier file of that name survives a failed write.
// Two writers of one target never share a temporary file; the last rename wins.
class WholeFile
{
public:
    explicit WholeFile(std::filesystem::path target);
    // Removes the temporary file unless it was committed.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    const std::filesystem::path& TargetPath() const { return target_; }

    // Renames the temporary file onto the target; false (the temporary file removed) when it cannot.
    bool Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

// A name beside `target` that no other whole-file write of any process or thread uses at the same time:
// "." + file name + ".tmp-" + process id + "-" + a process-wide counter. The leading dot keeps it out of
// plain folder listings while it is being written.
std::filesystem::path MakeTemporarySibling(const std::filesystem::path& target);

enum class WholeFileWrite
{
    Written,
    // The temporary file could not be created (e.g. the folder is missing or not writable).
    NotOpened,
    // `write` returned false, the stream failed, or the finished file could not be renamed into place.
    NotWritten,
};

// Writes `target` whole through `write`, given a binary stream on the temporary file. Whatever the outcome
// but Written, no temporary file is left and an earlier `target` stays as it was. An exception thrown by
// `write` passes through after the temporary file is removed. The folder must exist.
WholeFileWrite WriteFileWhole(const std::filesystem::path& target,
                              const std::function<bool(std::ostream&)>& write);

} // namespace zu::utility
