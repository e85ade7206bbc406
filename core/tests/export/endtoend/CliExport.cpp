/*
 * Runs ZuDelvoCli exports for the end-to-end tests and collects what each run left behind.
 * CliInstallation creates the config and recordings folders under a root. Export then removes the
 * saved preferences and empties the logs folder before building a --preferences JSON object from
 * the recording and output roots plus the caller's members. It runs the program, optionally
 * through a launcher, with the installation environment. From stderr it reads the answered folder
 * and the error records, each found by its opening text, and it joins every file below logs into
 * one log.
 */
#include "CliExport.h"

#include "zu/testing/ChildProcess.h"
#include "zu/testing/Files.h"
#include "zu/testing/InstallationRoot.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace zu::dlvo::endtoend
{
namespace
{

// The JSON value that starts at the first occurrence of start; null when there is none.
rapidjson::Document JsonFrom(const std::string& text, const std::string& start)
{
    rapidjson::Document document;
    const std::size_t position = text.find(start);
    if (position == std::string::npos)
        document.SetNull();
    else
        document.Parse<rapidjson::kParseStopWhenDoneFlag>(text.c_str() + position);
    return document;
}

std::vector<ErrorRecord> ErrorsOf(const std::string& err)
{
    std::vector<ErrorRecord> errors;
    // The list is found only by this exact opening text, with no space after the colon.
    const rapidjson::Document document = JsonFrom(err, "{\"errors\":");
    if (!document.IsObject())
        return errors;
    // Records keep the order the program printed them in, which the tests check with ElementsAre.
    for (const auto& record : document["errors"].GetArray())
        errors.push_back(
            {record["value"].GetInt(), record["category"].GetString(), record["message"].GetString()});
    return errors;
}

std::string LogsBelow(const std::filesystem::path& folder)
{
    std::string log;
    std::error_code error;
    // Through the error_code overload a missing folder gives an empty string instead of throwing;
    // files are appended in iteration order.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            log += zu::testing::ReadWholeFile(entry.path());
    return log;
}

} // namespace

CliInstallation::CliInstallation(std::filesystem::path root, std::string outputs)
    : root_(std::move(root)), outputs_(std::move(outputs))
{
    std::filesystem::create_directories(root_ / "config");
    std::filesystem::create_directories(Recordings());
}

ExportRun CliInstallation::Export(const std::string& takeId, const std::string& preferences,
                                  const std::optional<std::string>& range) const
{
    // Each run starts from the given preferences alone: the program saves what it was given.
    std::filesystem::remove(root_ / "config" / "DelvoUserPreferences.json");
    std::filesystem::remove_all(root_ / "logs");
    std::filesystem::create_directories(root_ / "logs");
    // With preferences "\"ImageWidth\": 64" the object becomes {"HarrowenRecordingsRootPath": ...,
    // "DelvoOutputRootPath": ..., "ImageWidth": 64}.
    std::string all = "{\"HarrowenRecordingsRootPath\": \"" + Recordings().string() +
                      "\", \"DelvoOutputRootPath\": \"" + Outputs().string() + "\"";
    if (!preferences.empty())
        all += ", " + preferences;
    all += "}";
    std::vector<std::string> arguments = {"--preferences", all, "--export", takeId};
    // The range, when given, follows the take id as a separate argument.
    if (range)
        arguments.push_back(*range);
    std::string program = ZU_CLI;
    if (!launcher_.empty())
    {
        // With a launcher {L, a, b} the command becomes L a b ZU_CLI --preferences ...: the CLI
        // path is inserted first, the launcher's arguments go before it, and L becomes the
        // program.
        arguments.insert(arguments.begin(), program);
        arguments.insert(arguments.begin(), launcher_.begin() + 1, launcher_.end());
        program = launcher_.front();
    }
    auto environment = zu::testing::InstallationRootEnvironment(root_);
    // Variables set with SetEnvironment override those of the installation root.
    for (const auto& [name, value] : environment_)
        environment[name] = value;
    const zu::testing::ProcessResult result =
        zu::testing::RunProcess({program, arguments, root_, environment});
    ExportRun run;
    run.exitCode = result.exitCode;
    run.out = result.out;
    run.err = result.err;
    // The answer is found by its pretty-printed opening, a newline and four spaces before "path".
    const rapidjson::Document answer = JsonFrom(result.err, "{\n    \"path\"");
    if (answer.IsObject())
        run.folder = answer["path"].GetString();
    run.errors = ErrorsOf(result.err);
    run.log = LogsBelow(root_ / "logs");
    return run;
}

std::vector<std::string> SortedFileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder gives an empty list through the error_code overload; sorting makes
    // comparisons independent of the directory's order.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zu::dlvo::endtoend
