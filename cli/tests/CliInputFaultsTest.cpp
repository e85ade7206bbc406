// The real program over hand-written take files, ranges and preferences that once ended the whole run or
// printed text that was no JSON, and its standard streams under a core that logs from its own thread.
#include "zu/testing/ChildProcess.h"
#include "zu/testing/Files.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace zu::cli
{
namespace
{
using namespace ::testing;
using zu::testing::ProcessCommand;
using zu::testing::ProcessResult;

// Folder of the hand-written inputs, fixed at build time by the macro.
const std::filesystem::path kInputs = ZU_CLI_FAULT_INPUTS;

std::string Input(const std::string& name)
{
    return zu::testing::ReadWholeFile(kInputs / name);
}

// The JSON value that starts at the first occurrence of start, read strictly: invalid UTF-8 fails it.
rapidjson::Document StrictJsonFrom(const std::string& text, const std::string& start)
{
    rapidjson::Document document;
    const std::size_t position = text.find(start);
    if (position == std::string::npos)
    {
        // A missing start leaves a null document, so the IsArray or IsObject assertions fail and
        // print the stream.
        document.SetNull();
        return document;
    }
    // kParseStopWhenDoneFlag ends the parse after the first complete value, so log lines that
    // follow it do not fail the parse.
    document.Parse<rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseValidateEncodingFlag>(text.c_str() +
                                                                                              position);
    if (document.HasParseError())
    {
        document.SetNull();
    }
    return document;
}

// Expects an array of objects that each hold a string "id". Sorting lets ElementsAre compare the
// ids without depending on the listing order.
std::vector<std::string> IdsOf(const rapidjson::Document& takes)
{
    std::vector<std::string> ids;
    for (const auto& take : takes.GetArray())
    {
        ids.emplace_back(take["id"].GetString());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

class CliInputFaultsTest : public Test
{
protected:
    void SetUp() override
    {
        // Creating the take folder also creates the recordings root above it, so a test with no
        // recorded take still has a folder for hand-written files.
        std::filesystem::create_directories(TakeFolder());
        std::filesystem::create_directories(folder_.Path() / "config");
    }

    std::filesystem::path Recordings() const { return folder_.Path() / "data" / "harrowen"; }
    std::filesystem::path TakeFolder() const { return Recordings() / "Demo" / "1234" / "Take"; }

    // One take written by the recording writer; its id.
    std::string RecordOneTake()
    {
        const ProcessResult written = zu::testing::RunProcess(
            {ZU_REC_WRITER, {"--root", Recordings().string(), "--frames", "3"}, folder_.Path(), {}});
        EXPECT_EQ(0, written.exitCode) << written.err;
        // This is called before any AddTakeFile, so the first file found is the only take, and its
        // file name without the extension is the id.
        for (const auto& entry : std::filesystem::directory_iterator(TakeFolder()))
        {
            return entry.path().stem().string();
        }
        return {};
    }

    // A hand-written take file beside the recorded ones, named by the id it holds.
    void AddTakeFile(const std::string& input, const std::string& id)
    {
        // The file name carries the id stored inside the file.
        zu::testing::WriteWholeFile(TakeFolder() / (id + ".json"), Input(input));
    }

    ProcessResult Cli(const std::vector<std::string>& arguments,
                      const std::optional<std::filesystem::path>& root = std::nullopt)
    {
        return zu::testing::RunProcess(
            {ZU_CLI, arguments, folder_.Path(),
             zu::testing::InstallationRootEnvironment(root.value_or(folder_.Path()))});
    }

    zu::testing::TemporaryFolder folder_;
};

struct BrokenTakeCase
{
    const char* input;
    const char* id;
};

class BrokenTakeFileTest : public CliInputFaultsTest, public WithParamInterface<BrokenTakeCase>
{
};

// A member given twice whose second value cannot be read into the first's type spoils that take alone.
TEST_P(BrokenTakeFileTest, GivesThatTakeItsDefaultsAndTheRunGoesOn)
{
    const std::string recorded = RecordOneTake();
    AddTakeFile(GetParam().input, GetParam().id);

    const ProcessResult listing = Cli({"--preferences", "{}", "--takes"});
    EXPECT_EQ(0, listing.exitCode);
    EXPECT_THAT(listing.err, Not(HasSubstr("\"Exception\"")));
    const rapidjson::Document takes = StrictJsonFrom(listing.err, "[{");
    ASSERT_TRUE(takes.IsArray()) << listing.err;
    // Both takes are listed. The hand-written one appears with a default id instead of its own,
    // which shows that it fell back to its defaults.
    ASSERT_EQ(2U, takes.Size());
    EXPECT_THAT(IdsOf(takes), ElementsAre("00000000-0000-0000-0000-000000000000", recorded));

    // The export must still work for the sound take next to the broken one.
    const ProcessResult exported = Cli({"--preferences", "{}", "--export", recorded});
    EXPECT_EQ(0, exported.exitCode);
    EXPECT_THAT(exported.err, Not(HasSubstr("\"Exception\"")));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenTakeFileTest,
    Values(BrokenTakeCase{"take-framerate-twice.json", "11111111-1111-4111-8111-111111111111"},
           BrokenTakeCase{"take-session-id-twice.json", "22222222-2222-4222-8222-222222222222"},
           BrokenTakeCase{"take-unknown-member-twice.json", "33333333-3333-4333-8333-333333333333"}),
    [](const auto& info)
    { return std::string(info.param.id).substr(0, 1) + "_" + std::to_string(info.index); });

TEST_F(CliInputFaultsTest, RangeWithAMemberTwiceIsAnInvalidRange)
{
    const std::string recorded = RecordOneTake();
    const ProcessResult run =
        Cli({"--preferences", "{}", "--export", recorded, Input("range-start-twice.json")});
    EXPECT_EQ(0, run.exitCode);
    const rapidjson::Document errors = StrictJsonFrom(run.err, "{\"errors\":");
    ASSERT_TRUE(errors.IsObject()) << run.err;
    const auto& records = errors["errors"];
    ASSERT_EQ(1U, records.Size());
    // The range error is the only record, with value 3 in the "Export" category.
    EXPECT_EQ(3, records[0]["value"].GetInt());
    EXPECT_STREQ("Export", records[0]["category"].GetString());
    EXPECT_STREQ("invalid timecode range JSON string", records[0]["message"].GetString());
}

TEST_F(CliInputFaultsTest, PreferenceOfTheWrongTypeIsRefusedNamingTheKey)
{
    const ProcessResult run = Cli({"--preferences", Input("preferences-image-width-text.json"), "--takes"});
    // A refused preference ends the run with 1. The key is named in an "ERROR : " line on standard
    // error, and no exception record appears.
    EXPECT_EQ(1, run.exitCode);
    EXPECT_THAT(zu::testing::SplitLines(run.out), Contains("Failed to set the settings. Exiting."));
    EXPECT_THAT(zu::testing::SplitLines(run.err),
                Contains(AllOf(StartsWith("ERROR : "), HasSubstr("\"ImageWidth\""))));
    EXPECT_THAT(run.err, Not(HasSubstr("\"Exception\"")));
}

TEST_F(CliInputFaultsTest, SavedPreferencesOfTheWrongTypeGiveTheDefaults)
{
    zu::testing::WriteWholeFile(folder_.Path() / "config" / "DelvoUserPreferences.json",
                                Input("saved-preferences-image-width-text.json"));
    // A broken saved file only costs a warning; the run goes on with the defaults and lists no
    // takes.
    const ProcessResult run = Cli({"--preferences", "{}", "--takes"});
    EXPECT_EQ(0, run.exitCode);
    EXPECT_THAT(zu::testing::SplitLines(run.err),
                Contains("WARNING : DelvoAPI : Could not load Delvo UserPreferences at expected location!"));
    EXPECT_THAT(run.err, HasSubstr("Recorded takes:\n[]\n"));
    // The run saved sound preferences over the broken file, so the next run reads them.
    const ProcessResult next = Cli({"--preferences", "{}", "--takes"});
    // The second run finds a readable file and no longer warns.
    EXPECT_THAT(next.err, Not(HasSubstr("Could not load Delvo UserPreferences")));
}

TEST_F(CliInputFaultsTest, BytesThatAreNoUtf8BecomeReplacementCharacters)
{
    RecordOneTake();
    AddTakeFile("take-latin1-project.json", "44444444-4444-4444-8444-444444444444");
    const ProcessResult run = Cli({"--preferences", "{}", "--takes"});
    EXPECT_EQ(0, run.exitCode);
    const rapidjson::Document takes = StrictJsonFrom(run.err, "[{");
    ASSERT_TRUE(takes.IsArray()) << run.err;
    // The takes are searched by the id prefix because the listing order is not fixed.
    const auto latin = std::find_if(takes.Begin(), takes.End(),
                                    [](const auto& take)
                                    { return std::string(take["id"].GetString()).starts_with("4444"); });
    ASSERT_NE(latin, takes.End());
    // The byte that is not UTF-8 has become the replacement sequence after the three ASCII
    // letters.
    EXPECT_STREQ("Caf\xEF\xBF\xBD", (*latin)["project"].GetString());
}

// The text has every field but the time of day; the date library would read a value never set.
TEST_F(CliInputFaultsTest, TimeTextWithoutItsTimeIsTimePointZero)
{
    AddTakeFile("take-time-text-without-time.json", "55555555-5555-4555-8555-555555555555");
    const ProcessResult run = Cli({"--preferences", "{}", "--takes"});
    EXPECT_EQ(0, run.exitCode) << run.err;
    const rapidjson::Document takes = StrictJsonFrom(run.err, "[{");
    ASSERT_TRUE(takes.IsArray()) << run.err;
    // No take is recorded here, so the hand-written take is the only one listed.
    ASSERT_EQ(1U, takes.Size());
    EXPECT_STREQ("1970-01-01T00:00:00.000Z", takes[0]["timepoint_recorded"]["start"].GetString());
}

std::size_t CountLevelMarkers(const std::string& line)
{
    std::size_t count = 0;
    for (const char* marker : {"ERROR : ", "WARNING : ", "INFO : ", "DEBUG : "})
    {
        // Every occurrence of every marker is counted; a spliced line would hold two markers.
        for (std::size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at + 1))
        {
            ++count;
        }
    }
    return count;
}

// The core logs from its console thread while the program writes its own message to the same stream.
TEST_F(CliInputFaultsTest, EveryLineOnStandardOutputArrivesWhole)
{
    // Splicing depends on thread timing, so the run is repeated in the hope of catching it at
    // least once.
    constexpr int kRuns = 100;
    const std::string message = "Failed to set the settings. Exiting.";
    for (int run = 0; run < kRuns; ++run)
    {
        // An unknown preference makes SetPreferences refuse, so the program writes its message
        // while the core may still be logging.
        const ProcessResult result = Cli({"--preferences", R"({"Unknown":1})", "--takes"});
        ASSERT_EQ(1, result.exitCode) << result.out;
        for (const std::string& line : zu::testing::SplitLines(result.out))
        {
            // A whole line is empty, exactly the message, or one log line with exactly one level
            // marker, a " : " separator and no trace of the message.
            const bool whole = line.empty() || line == message ||
                               (line.find(message) == std::string::npos && CountLevelMarkers(line) == 1 &&
                                line.find(" : ") < line.size());
            ASSERT_TRUE(whole) << "run " << run << ": " << line;
        }
    }
}

TEST_F(CliInputFaultsTest, MissingRootFolderIsNamedOncePerConsequence)
{
    const std::filesystem::path missing = folder_.Path() / "no-such-folder";
    const ProcessResult run = Cli({"--preferences", "{}", "--takes"}, missing);
    // The warnings may go to either stream, so they are counted over both together.
    const std::string all = run.out + run.err;
    EXPECT_THAT(all, Not(HasSubstr("is not set")));
    const std::string cause = "the folder \"" + missing.string() +
                              "\" named by the environment variable \"ZU_DELVO_ROOT_DIR\" does not exist";
    const std::vector<std::string> lines = zu::testing::SplitLines(all);
    // Each consequence of the missing root is warned about exactly once.
    EXPECT_EQ(1, std::count(lines.begin(), lines.end(),
                            "WARNING : DelvoAPI : The Delvo UserPreferences are neither read nor saved as " +
                                cause));
    EXPECT_EQ(1, std::count(lines.begin(), lines.end(),
                            "WARNING : Delvo Logging : No Log output directory as " + cause +
                                ". Logs will not be written to disk!"));
}

} // namespace
} // namespace zu::cli
