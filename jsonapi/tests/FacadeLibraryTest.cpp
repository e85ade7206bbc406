// The facade library over the real core library, in one installation root for the whole process: the
// core reads its folders from the environment once.
#include "zu/api/IDelvoJsonAPI.h"
#include "zu/testing/ChildProcess.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zu::api
{
namespace
{
using namespace ::testing;

// A well-formed id that none of the recorded takes carries, so exporting it finds no take.
constexpr const char* kUnknownId = "0b7f4e1c-2d3a-4b5c-8d9e-0f1a2b3c4d5e";

// The installation root, made and set before main, so that the core's first look at the environment
// sees it; removed once every test has ended.
zu::testing::TemporaryFolder*& RootFolder()
{
    // A function-local static, so Root can set it during this file's static initialisation and
    // RootRemoval can reach the same pointer later.
    static zu::testing::TemporaryFolder* folder = nullptr;
    return folder;
}

const std::filesystem::path& Root()
{
    static const std::filesystem::path root = []
    {
        // Allocated on the heap rather than held as a static object, so the folder is removed in
        // RootRemoval::TearDown and not during process exit.
        RootFolder() = new zu::testing::TemporaryFolder("zu-facade");
        const std::filesystem::path path = RootFolder()->Path();
        // A variable with a value is set and one without is removed, so a value inherited from the
        // calling environment cannot point the core elsewhere.
        for (const auto& [name, value] : zu::testing::InstallationRootEnvironment(path))
        {
            if (value)
            {
                setenv(name.c_str(), value->c_str(), 1);
            }
            else
            {
                unsetenv(name.c_str());
            }
        }
        // data/harrowen is the folder Recordings names and the recorder writes into.
        for (const char* folder : {"config", "logs", "data/harrowen"})
        {
            std::filesystem::create_directories(path / folder);
        }
        return path;
    }();
    return root;
}
// Initialising this namespace-scope reference calls Root during static initialisation, before main
// and before any test makes a facade.
const std::filesystem::path& rootBeforeMain = Root();

class RootRemoval : public Environment
{
public:
    void TearDown() override
    {
        delete RootFolder();
        RootFolder() = nullptr;
    }
};
// gtest takes ownership of the registered environment and calls its TearDown once, after the last
// test.
Environment* const rootRemoval = AddGlobalTestEnvironment(new RootRemoval);

std::filesystem::path Recordings()
{
    return Root() / "data" / "harrowen";
}

std::filesystem::path SavedPreferences()
{
    return Root() / "config" / "DelvoUserPreferences.json";
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts non-overlapping matches: the search resumes after each match, so "aa" occurs once in
// "aaa".
std::size_t CountOccurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t position = text.find(part); position != std::string::npos;
         position = text.find(part, position + part.size()))
    {
        ++count;
    }
    return count;
}

// Returns the text between "path": " and the next quote; it is empty for an answer with no path
// key, such as "{}".
std::string PathOf(const std::string& answer)
{
    const std::string key = "\"path\": \"";
    const std::size_t start = answer.find(key);
    if (start == std::string::npos)
    {
        return {};
    }
    const std::size_t begin = start + key.size();
    // If no closing quote follows, the length wraps to a huge value and substr takes the rest of
    // the text.
    return answer.substr(begin, answer.find('"', begin) - begin);
}

class FacadeLibraryTest : public Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs the recording writer named by ZU_REC_WRITER once per suite, making two takes of
        // five frames each under the recordings root.
        const zu::testing::ProcessResult written = zu::testing::RunProcess(
            {ZU_REC_WRITER, {"--root", Recordings().string(), "--takes", "2", "--frames", "5"}, {}, {}});
        ASSERT_EQ(0, written.exitCode) << written.err;
        // The test reads each entry of the Take folder as one take and takes the entry's stem as
        // its id.
        for (const auto& entry : std::filesystem::directory_iterator(Recordings() / "Demo" / "1234" / "Take"))
        {
            ids_.push_back(entry.path().stem().string());
        }
        ASSERT_EQ(2U, ids_.size());
    }

    void SetUp() override
    {
        // A new facade per test; the roots set below also undo changes that earlier tests saved.
        facade_ = IDelvoJsonAPI::Create();
        ASSERT_NE(nullptr, facade_);
        // Every test starts from the default roots.
        ASSERT_TRUE(
            facade_->SetPreferences(R"({"HarrowenRecordingsRootPath": "${ZU_DELVO_USER_DIR}/data/harrowen",
                                                "DelvoOutputRootPath": "${ZU_DELVO_USER_DIR}/data/delvo"})"));
    }

    static std::vector<std::string> ids_;
    std::unique_ptr<IDelvoJsonAPI> facade_;
};

std::vector<std::string> FacadeLibraryTest::ids_;

TEST_F(FacadeLibraryTest, ListsEveryRecordedTake)
{
    const std::string takes = facade_->GetTakes();
    EXPECT_THAT(takes, AllOf(HasSubstr(ids_[0]), HasSubstr(ids_[1])));
    // Counting framerate members checks that exactly two take objects appear, both at 25.0.
    EXPECT_EQ(2U, CountOccurrences(takes, "\"framerate\": 25.0"));
    EXPECT_EQ("[]", facade_->Errors());
}

TEST_F(FacadeLibraryTest, EmptyTextKeepsEveryValueLogsEveryKeyAndSaves)
{
    // The saved file is removed first, so what is read below can only come from this call.
    std::filesystem::remove(SavedPreferences());
    internal::CaptureStderr();
    EXPECT_TRUE(facade_->SetPreferences("{}"));
    const std::string log = internal::GetCapturedStderr();
    // The reader warns once for each preference missing from the text; "{}" names none, so the
    // count equals the number of preferences read.
    EXPECT_EQ(23U,
              CountOccurrences(log, "WARNING : zu::utility::ReadJson : Failed to find and load property \""));
    // The saved file holds the expanded roots of the current preferences.
    const std::string saved = ReadText(SavedPreferences());
    EXPECT_THAT(saved, HasSubstr((Root() / "data" / "harrowen").string()));
    // No "${" in the file shows that the variables in the roots were expanded before saving.
    EXPECT_THAT(saved, Not(HasSubstr("${")));
}

TEST_F(FacadeLibraryTest, InvalidValueIsRefusedWithTheCoresRecord)
{
    // The value parses as a preference, but the core's validation refuses it, and its record is
    // what Errors reports.
    EXPECT_FALSE(facade_->SetPreferences(R"({"LogLevel": "verbose"})"));
    EXPECT_THAT(
        facade_->Errors(),
        HasSubstr(
            R"("message": "invalid argument \"object\" because \"one or more preferences failed validation\"")"));
}

// Text that does not parse stops in the facade before the core sees it, so neither the core nor
// the facade adds a record.
TEST_F(FacadeLibraryTest, TextThatIsNoJsonIsRefusedWithoutRecord)
{
    EXPECT_FALSE(facade_->SetPreferences("not json"));
    EXPECT_EQ("[]", facade_->Errors());
}

TEST_F(FacadeLibraryTest, MistypedTextIsRefused)
{
    // Only the refusal is checked here, not which record explains it.
    EXPECT_FALSE(facade_->SetPreferences(R"({"ImageWidth": "abc"})"));
}

TEST_F(FacadeLibraryTest, UnknownIdGivesRecordSixLast)
{
    // "{}" is the answer of a failed export; the empty range text asks for the take's recorded
    // range.
    EXPECT_EQ("{}", facade_->ExportTake(kUnknownId, ""));
    const std::string errors = facade_->Errors();
    EXPECT_THAT(errors, EndsWith(R"({
        "value": 6,
        "category": "Export",
        "message": "no Takes were found to export"
    }])"));
    // Errors does not clear, so asking twice gives the same array.
    EXPECT_EQ(errors, facade_->Errors());
}

TEST_F(FacadeLibraryTest, RangeThatIsNoObjectNeverReachesTheExport)
{
    // No test creates this folder, so its absence afterwards shows that the export never ran.
    const std::filesystem::path outputs = Root() / "unused-output";
    ASSERT_TRUE(facade_->SetPreferences(R"({"DelvoOutputRootPath": ")" + outputs.string() + "\"}"));
    // Both texts are valid JSON but not objects, so the range reader refuses them.
    for (const char* range : {"42", "[1,2]"})
    {
        EXPECT_EQ("{}", facade_->ExportTake(ids_[0], range));
        EXPECT_THAT(facade_->Errors(), HasSubstr("invalid timecode range JSON string"));
    }
    // The core's export creates a missing output root first thing.
    EXPECT_FALSE(std::filesystem::exists(outputs));
}

TEST_F(FacadeLibraryTest, ExportAnswersAnAbsoluteFolderForARelativeRoot)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    // The relative output root resolves against the working directory, so the test switches into
    // the root and switches back before the checks below.
    std::filesystem::current_path(Root());
    ASSERT_TRUE(facade_->SetPreferences(R"({"DelvoOutputRootPath": "relative-output"})"));

    const std::string recorded = PathOf(facade_->ExportTake(ids_[0], ""));
    const std::string zero = PathOf(facade_->ExportTake(ids_[0], "{}"));
    const std::string fromStart = PathOf(facade_->ExportTake(
        ids_[0], R"({"start": {"hours": 10, "frames": 1}, "end": {"hours": 10, "frames": 3}})"));
    std::filesystem::current_path(previous);

    // canonical resolves links in the root, matching what the facade's weakly_canonical gives for
    // the existing folder.
    const std::string outputs = std::filesystem::canonical(Root() / "relative-output").string();
    // rfind at position 0 is a starts-with test: 0 means the path begins with the outputs folder
    // and a separator.
    EXPECT_EQ(0U, recorded.rfind(outputs + "/", 0)) << recorded;
    // The zero range names its folder by the recorded start.
    EXPECT_EQ(recorded, zero);
    // A range that starts at frame 1 of hour 10 gives a different folder from the recorded range.
    EXPECT_NE(recorded, fromStart);
    EXPECT_EQ(0U, fromStart.rfind(outputs + "/", 0)) << fromStart;
}
} // namespace
} // namespace zu::api
