// The real program in a process of its own, over recordings made by the project's recording writer.
#include "zu/testing/ChildProcess.h"
#include "zu/testing/Files.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>

namespace zu::cli
{
namespace
{
using namespace ::testing;
using zu::testing::ProcessResult;
using zu::testing::TemporaryFolder;

// Runs the program in folder with ZU_DELVO_ROOT_DIR set to it and every derived folder variable unset.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder)
{
    // All of a test's processes share the one folder as both working directory and installation
    // root.
    return zu::testing::RunProcess(
        {program, arguments, folder, zu::testing::InstallationRootEnvironment(folder)});
}

// An id that Record never produces, used to make the export find no take.
constexpr const char* kUnknownId = "0b7f4e1c-2d3a-4b5c-8d9e-0f1a2b3c4d5e";
// Prefix of the warning logged once for each property missing from the preferences text.
constexpr const char* kFacadeWarning =
    "WARNING : zu::utility::ReadJson : Failed to find and load property \"";
// Number of such warnings expected for "{}"; one fewer is expected when a single key is given.
constexpr std::size_t kPreferenceCount = 23;

std::size_t CountLinesStartingWith(const std::string& text, const std::string& prefix)
{
    const std::vector<std::string> lines = zu::testing::SplitLines(text);
    // rfind with position 0 tests only the start, so the count is of lines that begin with the
    // prefix.
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

std::size_t CountEmptyLines(const std::string& text)
{
    const std::vector<std::string> lines = zu::testing::SplitLines(text);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), std::string()));
}

// The JSON value that starts at the first line equal to or beginning with start.
rapidjson::Document JsonFrom(const std::string& text, const std::string& start)
{
    rapidjson::Document document;
    const std::size_t position = text.find(start);
    if (position == std::string::npos)
    {
        document.SetNull();
        return document;
    }
    // Unlike a strict read, the encoding is not validated. Stopping after the first value lets the
    // log lines that follow it be ignored.
    document.Parse<rapidjson::kParseStopWhenDoneFlag>(text.c_str() + position);
    return document;
}

// Each test runs in a fresh installation root with the default recordings and output folders.
class CliProcessTest : public Test
{
protected:
    void SetUp() override
    {
        // The output folder is not created here, so a test can check that a refused export made
        // none.
        std::filesystem::create_directories(Recordings());
        std::filesystem::create_directories(root_.Path() / "config");
        std::filesystem::create_directories(root_.Path() / "logs");
    }

    std::filesystem::path Recordings() const { return root_.Path() / "data" / "harrowen"; }
    std::filesystem::path Outputs() const { return root_.Path() / "data" / "delvo"; }

    // Two takes of five frames; their ids.
    std::vector<std::string> Record()
    {
        const ProcessResult written = RunProgram(
            ZU_REC_WRITER, {"--root", Recordings().string(), "--takes", "2", "--frames", "5"}, root_.Path());
        EXPECT_EQ(0, written.exitCode) << written.err;
        std::vector<std::string> ids;
        // Every file in the take folder is one take, and its stem is the id; the ids are sorted
        // for comparison.
        for (const auto& entry : std::filesystem::directory_iterator(Recordings() / "Demo" / "1234" / "Take"))
        {
            ids.push_back(entry.path().stem().string());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    ProcessResult Cli(const std::vector<std::string>& arguments)
    {
        return RunProgram(ZU_CLI, arguments, root_.Path());
    }

    TemporaryFolder root_;
};

TEST_F(CliProcessTest, NoArgumentWritesTheUsage)
{
    const ProcessResult run = Cli({});
    EXPECT_EQ(1, run.exitCode);
    // With no arguments all five usage lines go to standard output and nothing goes to standard
    // error.
    EXPECT_EQ(
        "Usage:\n"
        "  ZuDelvoCli --preferences <JSON> <COMMAND>\n"
        "Commands:\n"
        "  --takes                          - Lists all takes stored under \"HarrowenRecordingsRootPath\".\n"
        "  --export <ID> [<TIMECODE_RANGE>] - Exports the take with the given ID under "
        "\"DelvoOutputRootPath\".\n",
        run.out);
    EXPECT_EQ("", run.err);
}

struct RefusedCase
{
    std::vector<std::string> arguments;
    const char* message;
};

class RefusedOptionsTest : public CliProcessTest, public WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedOptionsTest, EndWithOneBeforeTheFacadeIsMade)
{
    const ProcessResult run = Cli(GetParam().arguments);
    EXPECT_EQ(1, run.exitCode);
    // A refusal prints exactly one message line on out and nothing on err.
    EXPECT_EQ(std::string(GetParam().message) + "\n", run.out);
    EXPECT_EQ("", run.err);
}

INSTANTIATE_TEST_SUITE_P(Arguments, RefusedOptionsTest,
                         Values(RefusedCase{{"--bogus"}, "Warning: Unknown option '--bogus'"},
                                RefusedCase{{"--takes", "--preferences"},
                                            "Error: Missing string argument for '--preferences'"},
                                RefusedCase{{"--preferences", "{}", "--export"},
                                            "Warning: Missing string argument for '--export'"},
                                RefusedCase{{"--preferences", "{}", "{\"start\":{}}"},
                                            "Warning: Unknown option '{\"start\":{}}'"}));

TEST_F(CliProcessTest, WithoutPreferencesTheSettingsAreRefused)
{
    // Without "--preferences" an empty string is passed to SetPreferences, which refuses it.
    const ProcessResult run = Cli({"--takes"});
    EXPECT_EQ(1, run.exitCode);
    EXPECT_THAT(zu::testing::SplitLines(run.out), Contains("Failed to set the settings. Exiting."));
    EXPECT_THAT(run.err, Not(HasSubstr("Recorded takes:")));
}

TEST_F(CliProcessTest, EmptyRecordingsFolderListsNoTakes)
{
    const ProcessResult run = Cli({"--preferences", "{}", "--takes"});
    EXPECT_EQ(0, run.exitCode);
    // One empty line is written before the listing and one at the end of the run.
    EXPECT_EQ(2U, CountEmptyLines(run.out));
    EXPECT_THAT(run.err, HasSubstr("Recorded takes:\n[]\n"));
    // Every preference the text leaves out is logged by the facade, on standard error only.
    EXPECT_EQ(kPreferenceCount, CountLinesStartingWith(run.err, kFacadeWarning));
    EXPECT_EQ(0U, CountLinesStartingWith(run.out, kFacadeWarning));
}

TEST_F(CliProcessTest, PreferencesAloneAreSavedAndPrintNothing)
{
    // With no command the result stays empty, so err gets one empty line and out gets only the
    // final one.
    const ProcessResult run = Cli({"--preferences", R"({"TakeNameFormat": "<shot>_<take_number>"})"});
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(1U, CountEmptyLines(run.out));
    EXPECT_EQ(1U, CountEmptyLines(run.err));
    // Giving one key removes one warning, and the saved file holds its value.
    EXPECT_EQ(kPreferenceCount - 1, CountLinesStartingWith(run.err, kFacadeWarning));
    EXPECT_THAT(zu::testing::ReadFileIfPresent(root_.Path() / "config" / "DelvoUserPreferences.json"),
                HasSubstr("<shot>_<take_number>"));
}

TEST_F(CliProcessTest, ListsTheRecordedTakes)
{
    const std::vector<std::string> ids = Record();
    ASSERT_EQ(2U, ids.size());
    const ProcessResult run = Cli({"--preferences", "{}", "--takes"});
    EXPECT_EQ(0, run.exitCode);
    const rapidjson::Document takes = JsonFrom(run.err, "[{");
    ASSERT_TRUE(takes.IsArray()) << run.err;
    ASSERT_EQ(2U, takes.Size());
    // The listing order is not fixed, so both lists are sorted before they are compared.
    std::vector<std::string> listed{takes[0]["id"].GetString(), takes[1]["id"].GetString()};
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(ids, listed);
}

TEST_F(CliProcessTest, UnknownIdEndsWithRecordSix)
{
    Record();
    const ProcessResult run = Cli({"--preferences", "{}", "--export", kUnknownId});
    EXPECT_EQ(0, run.exitCode);
    EXPECT_THAT(run.err,
                HasSubstr(std::string("Exporting take with ID \"") + kUnknownId + "\":\n{\"errors\":[{"));
    const rapidjson::Document errors = JsonFrom(run.err, "{\"errors\":");
    ASSERT_TRUE(errors.IsObject()) << run.err;
    const auto& records = errors["errors"];
    ASSERT_GE(records.Size(), 1U);
    // Earlier records may come before it; the last one has value 6.
    const auto& last = records[records.Size() - 1];
    EXPECT_EQ(6, last["value"].GetInt());
    EXPECT_STREQ("Export", last["category"].GetString());
    EXPECT_STREQ("no Takes were found to export", last["message"].GetString());
}

TEST_F(CliProcessTest, ExportSwallowsTheListingAsItsRange)
{
    const std::vector<std::string> ids = Record();
    // The parser takes "--takes" as the range, so no listing runs and the range is refused.
    const ProcessResult run = Cli({"--preferences", "{}", "--export", ids.front(), "--takes"});
    EXPECT_EQ(0, run.exitCode);
    EXPECT_THAT(run.err, Not(HasSubstr("Recorded takes:")));
    const rapidjson::Document errors = JsonFrom(run.err, "{\"errors\":");
    ASSERT_TRUE(errors.IsObject()) << run.err;
    ASSERT_EQ(1U, errors["errors"].Size());
    EXPECT_EQ(3, errors["errors"][0]["value"].GetInt());
    EXPECT_STREQ("invalid timecode range JSON string", errors["errors"][0]["message"].GetString());
    // The refused range stops the export before any output folder is created.
    EXPECT_FALSE(std::filesystem::exists(Outputs()));
}

TEST_F(CliProcessTest, ExportAnswersTheAbsoluteOutputFolder)
{
    const std::vector<std::string> ids = Record();
    const ProcessResult run =
        Cli({"--preferences", "{}", "--export", ids.front(), R"({"start": {"hours": 10}})"});
    EXPECT_EQ(0, run.exitCode) << run.err;
    // The result is pretty-printed with four-space indents, which is why the search text includes
    // a line break.
    const rapidjson::Document result = JsonFrom(run.err, "{\n    \"path\"");
    ASSERT_TRUE(result.IsObject()) << run.err;
    const std::filesystem::path folder = result["path"].GetString();
    EXPECT_TRUE(folder.is_absolute());
    // Canonical form means both paths are compared in the same resolved form. The trailing "/"
    // stops a sibling folder whose name only begins like the output folder from matching.
    const std::string outputs = std::filesystem::canonical(Outputs()).string();
    EXPECT_EQ(0U, folder.string().rfind(outputs + "/", 0)) << folder << " not below " << outputs;
}

} // namespace
} // namespace zu::cli
