#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zu::dlvo::endtoend
{

// An error record as ZuDelvoCli prints it.
struct ErrorRecord
{
    int value = 0;
    std::string category;
    std::string message;
    bool operator==(const ErrorRecord&) const = default;
};

// Shows a record in a failed expectation as its text rather than its bytes.
inline void PrintTo(const ErrorRecord& record, std::ostream* out)
{
    *out << "{" << record.value << ", \"" << record.category << "\", \"" << record.message << "\"}";
}

// What one run of ZuDelvoCli --export left behind.
struct ExportRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
    // The folder the program answered, or empty when it answered error records.
    std::filesystem::path folder;
    std::vector<ErrorRecord> errors;
    // The program's log file of the run.
    std::string log;
};

// An installation root for ZuDelvoCli: recordings and outputs below it, preferences and logs in it.
class CliInstallation
{
public:
    // Outputs go to the folder `outputs` below the root.
    explicit CliInstallation(std::filesystem::path root, std::string outputs = "exports");

    std::filesystem::path Recordings() const { return root_ / "recordings"; }
    std::filesystem::path Root() const { return root_; }

    // Runs the program through a launcher (a program and its first arguments, the program's path and
    // arguments following), e.g. to limit what the run may do; empty runs it directly.
    void SetLauncher(std::vector<std::string> launcher) { launcher_ = std::move(launcher); }
    // Sets a variable of the program's environment for the following runs.
    void SetEnvironment(const std::string& name, const std::string& value) { environment_[name] = value; }
    std::filesystem::path Outputs() const { return root_ / outputs_; }

    // Runs the program with `--preferences` (the roots plus the members of `preferences`, a JSON
    // object's members without braces) and `--export <takeId> [range]`.
    ExportRun Export(const std::string& takeId, const std::string& preferences = {},
                     const std::optional<std::string>& range = std::nullopt) const;

private:
    std::filesystem::path root_;
    std::string outputs_;
    std::vector<std::string> launcher_;
    std::map<std::string, std::string> environment_;
};

// The file names (not paths) of a folder, sorted; none when it does not exist.
std::vector<std::string> SortedFileNames(const std::filesystem::path& folder);

} // namespace zu::dlvo::endtoend
