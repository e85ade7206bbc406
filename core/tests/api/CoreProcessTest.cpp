/*
 * Runs the probe program in a child process per test and inspects its exit status, its standard
 * output and error split into lines, and the files it leaves behind. Each run removes every
 * variable that utility::Environment names and sets ZU_DELVO_ROOT_DIR only when a root is given.
 * One test checks which records reach standard error, the console and the log files. The other
 * checks that without a root nothing appears in the working folder, and that two warnings give the
 * reason. The fixture makes a fresh root and working folder inside one sandbox per test.
 */
#include "utility/Environment.h"
#include "zu/testing/ChildProcess.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>

namespace zu::api
{
namespace
{
using namespace testing;

struct ProcessResult
{
    int status;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

// Runs the probe program in its own process with a clean set of folder variables.
ProcessResult RunProbe(const std::string& mode, const std::filesystem::path& folder,
                       const std::optional<std::filesystem::path>& root)
{
    // The probe gets the mode as its only argument, runs in the given folder, and starts with no
    // extra environment entries.
    zu::testing::ProcessCommand command{ZU_CORE_PROCESS_PROBE, {mode}, folder, {}};
    for (const char* name : utility::Environment::GetVariableNames())
    {
        // A nullopt entry leaves the variable unset for the child, so the test process's own
        // values cannot reach it.
        command.environment[name] = std::nullopt;
    }
    if (root)
    {
        // Set after the clearing loop, so this is the only folder variable the child sees.
        command.environment["ZU_DELVO_ROOT_DIR"] = root->string();
    }
    const zu::testing::ProcessResult run = zu::testing::RunProcess(command);
    // Splitting into lines lets the tests count exact lines and check prefixes.
    return {run.exitCode, zu::testing::SplitLines(run.out), zu::testing::SplitLines(run.err)};
}

std::size_t CountLine(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// rfind from position 0 matches only at the start, so this is a prefix test.
bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

const std::string kNoSavedFile =
    "WARNING : DelvoAPI : Could not load Delvo UserPreferences at expected location!";
// The error list echoes each record under its name; only the message part is this library's text.
const std::string kInvalidObject =
    "invalid argument \"object\" because \"one or more preferences failed validation\"";

std::size_t CountErrorEcho(const std::vector<std::string>& lines, const std::string& message)
{
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(),
                                                  [&](const std::string& line) {
                                                      // The prefix and the message are matched separately
                                                      // because the record's name sits between them.
                                                      return line.rfind("ERROR : DelvoAPI : ", 0) == 0 &&
                                                             line.find(message) != std::string::npos;
                                                  }));
}

class CoreProcess : public ::testing::Test
{
protected:
    TemporaryFolder sandbox_;
    // Declared after sandbox_, so the sandbox path exists when these are built.
    std::filesystem::path root_ = sandbox_.Path() / "root";
    std::filesystem::path cwd_ = sandbox_.Path() / "cwd";

    void SetUp() override
    {
        std::filesystem::create_directories(root_);
        std::filesystem::create_directories(cwd_);
    }
};

TEST_F(CoreProcess, ConsoleFileAndFacadeOutputsEachGetTheirRecords)
{
    const ProcessResult result = RunProbe("outputs", cwd_, root_);
    ASSERT_EQ(result.status, 0);

    // Before the first set-up the core writes to standard error; the facade's core always does.
    EXPECT_EQ(CountLine(result.err, kNoSavedFile), 1u);
    EXPECT_EQ(CountLine(result.err, "INFO : probe : facade record"), 1u);
    EXPECT_TRUE(HasLineStartingWith(result.err, "INFO : Delvo Logging : Logs will be written to: " +
                                                    (root_ / "logs" / "Delvo").string() + "/"));
    // The invalid-object error is not echoed here, so it arrived after the logging set-up.
    EXPECT_EQ(CountErrorEcho(result.err, kInvalidObject), 0u);

    // The console passes WARNING and ERROR only, and the last warning before the exit still arrives.
    EXPECT_EQ(CountLine(result.out, kNoSavedFile), 2u);
    EXPECT_EQ(CountErrorEcho(result.out, kInvalidObject), 1u);
    EXPECT_FALSE(HasLineStartingWith(result.out, "INFO"));
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.back(), kNoSavedFile);

    std::vector<std::string> logged;
    // Every file in the log folder must end in .log; their lines are pooled so the counts cover
    // all files.
    for (const std::filesystem::path& file : FilesIn(root_ / "logs" / "Delvo"))
    {
        EXPECT_EQ(file.extension(), ".log");
        const std::vector<std::string> lines = ReadLines(file);
        logged.insert(logged.end(), lines.begin(), lines.end());
    }
    // At least one, because more than one core object may log its loading attempt.
    EXPECT_GE(CountLine(logged, "INFO : DelvoAPI : Loading Delvo UserPreferences at location: '" +
                                    (root_ / "config" / "DelvoUserPreferences.json").string() + "' ..."),
              1u);
    EXPECT_EQ(CountErrorEcho(logged, kInvalidObject), 1u);
    // The facade's record reaches standard error only, never this library's log files.
    EXPECT_EQ(CountLine(logged, "INFO : probe : facade record"), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(cwd_));
}

TEST_F(CoreProcess, WithoutRootNothingLandsInTheWorkingFolder)
{
    const ProcessResult result = RunProbe("no-root", cwd_, std::nullopt);
    ASSERT_EQ(result.status, 0);
    // The program's own lines; the console's warnings arrive through its worker in between.
    std::vector<std::string> own;
    // Every log line contains " : ", so lines without it are the probe's own printf output.
    std::copy_if(result.out.begin(), result.out.end(), std::back_inserter(own),
                 [](const std::string& line) { return line.find(" : ") == std::string::npos; });
    // The defaults load as "info", and SetPreferences still accepts the held object with saving
    // requested, all printed in this order.
    EXPECT_EQ(own, (std::vector<std::string>{"LogLevel=info", "SetPreferences=1", "Write=1"}));
    EXPECT_TRUE(std::filesystem::is_empty(cwd_));
    // Both warnings name the unset root variable; only their prefixes are checked.
    EXPECT_TRUE(HasLineStartingWith(result.err,
                                    "WARNING : DelvoAPI : The Delvo UserPreferences are neither read "
                                    "nor saved as the environment variable \"ZU_DELVO_ROOT_DIR\""));
    EXPECT_TRUE(HasLineStartingWith(result.err, "WARNING : Delvo Logging : No Log output directory as the "
                                                "environment variable \"ZU_DELVO_ROOT_DIR\" is not set"));
}
} // namespace
} // namespace zu::api
