#pragma once

#include "zu/testing/Files.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zu::testing
{

// A fresh folder per test, removed afterwards. Creation failures throw, so a test never runs against a
// folder that is not there. Folders a test made unreadable or read-only are opened again for removal.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(std::string_view prefix = "zu-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes a file below the folder (parent folders created) and returns its path.
    std::filesystem::path WriteFile(const std::filesystem::path& relative,
                                    const std::vector<uint8_t>& bytes) const;
    std::filesystem::path WriteFile(const std::filesystem::path& relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

} // namespace zu::testing
