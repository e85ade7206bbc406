#pragma once

#include <filesystem>

namespace zu::dlvo::view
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

} // namespace zu::dlvo::view
