#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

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

    // Renames the temporary file onto the target; false (the temporary file removed) when it cannot. Once
    // the target is in place, temporaries of it that killed processes left are removed.
    bool Commit();
    // Why the last Commit failed, in the operating system's words ("Is a directory"); empty otherwise.
    const std::string& FailureReason() const { return failureReason_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
    std::string failureReason_;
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
// `write` passes through after the temporary file is removed. The folder must exist. When it is given,
// `reason` receives why the file could not be opened, written or renamed, in the operating system's words
// ("No space left on device"); it stays empty when `write` refused without a failing stream.
WholeFileWrite WriteFileWhole(const std::filesystem::path& target,
                              const std::function<bool(std::ostream&)>& write, std::string* reason = nullptr);

// A library's failure text about a whole-file write made to name the target: every mention of the hidden
// temporary file becomes the target, and the target is put in front when the text does not name it.
std::string NameTargetFile(std::string text, const std::string& temporary, const std::string& target);

// The operating system's text for an errno value; empty for 0.
std::string SystemErrorText(int error);

} // namespace zu::utility
