/*
 * Helpers for tests that need scratch files. TemporaryDirectory owns a uniquely named folder under
 * the system temp directory for the object's lifetime. FilesIn lists a folder's direct entries,
 * and ReadLines reads a text file line by line.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace zu::api::testing
{
class TemporaryDirectory
{
public:
    TemporaryDirectory()
    {
        std::random_device random;
        // Two random numbers in the name make clashes between concurrent runs unlikely;
        // create_directories throws if the folder cannot be made.
        path_ = std::filesystem::temp_directory_path() /
                ("zu-core-process-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    // A missing or unreadable folder gives an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    {
        files.push_back(entry.path());
    }
    return files;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
    {
        lines.push_back(line);
    }
    return lines;
}
} // namespace zu::api::testing
