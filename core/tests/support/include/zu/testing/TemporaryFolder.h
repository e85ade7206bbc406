#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zu::testing
{

// A fresh folder per test, removed afterwards. Creation failures throw, so a test never runs against a
// folder that is not there.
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
    std::string WriteFile(const std::filesystem::path& relative, const std::vector<uint8_t>& bytes) const;
    std::string WriteFile(const std::filesystem::path& relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

// The whole content of a file; throws when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

} // namespace zu::testing
