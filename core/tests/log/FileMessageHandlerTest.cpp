/*
 * Tests for the file-backed message handler and its naming helpers. MakeTimedLogFileName turns a
 * UTC time into a dashed file name, and IsAcceptedLogFileName screens reserved characters.
 * FileMessageHandler::Create either returns nullptr, throws, or opens a file that Handle and
 * HandleStatus append to. Each fixture test works inside its own TemporaryFolder, so files left
 * behind do not reach the next test.
 */
#include "log/FileMessageHandler.h"

#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/UnprivilegedFileAccess.h"

#include <gtest/gtest.h>

#include <ctime>
#include <unistd.h>

namespace zu::log
{
namespace
{

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using TemporaryDirectory = testing::TemporaryFolder;
using testing::WriteWholeFile;

TEST(LogFileName, IsTheUtcTimeWithDashesForColons)
{
    // Colons in the time become dashes, so 13:45:30 is written as 13-45-30 and the name needs no
    // reserved character.
    EXPECT_EQ(MakeTimedLogFileName(1714571130), "2024-05-01-13-45-30.log");
    EXPECT_EQ(MakeTimedLogFileName(0), "1970-01-01-00-00-00.log");
}

TEST(LogFileName, RejectsExactlyTheReservedCharacters)
{
    // Each name differs from an accepted one by a single character, so every rejection pins down
    // that character. Slashes and backslashes are accepted, because names may reach into an
    // existing subfolder.
    for (const char* name : {"a>b", "a<b", "a|b", "a:b", "a&b", "a*b", "a?b", "a\"b"})
    {
        EXPECT_FALSE(IsAcceptedLogFileName(name)) << name;
    }
    for (const char* name : {"plain.log", "sub/dir.log", "back\\slash", "spaces and-dashes_", "no-extension"})
    {
        EXPECT_TRUE(IsAcceptedLogFileName(name)) << name;
    }
}

// "YYYY-MM-DD-hh-mm-ss.log": digits where the pattern has 'd'.
bool HasTimedLogFileNameShape(const std::string& name)
{
    // This pattern has the same length as any MakeTimedLogFileName result. For example,
    // 2024-05-01-13-45-30.log has 23 characters and matches, while a name with a one-digit month
    // fails the size check first.
    const std::string pattern = "dddd-dd-dd-dd-dd-dd.log";
    if (name.size() != pattern.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const bool matches = pattern[i] == 'd' ? (name[i] >= '0' && name[i] <= '9') : name[i] == pattern[i];
        if (!matches)
        {
            return false;
        }
    }
    return true;
}

class FileMessageHandlerTest : public ::testing::Test
{
protected:
    TemporaryDirectory directory;
};

TEST_F(FileMessageHandlerTest, IsNotMadeForUnusableFoldersOrNames)
{
    WriteWholeFile(directory.Path() / "regular", "x");
    struct Case
    {
        fs::path folder;
        std::string name;
    };
    // In order, the cases are a folder that does not exist, a regular file used as a folder, a
    // name with a colon, and a name with a quote. Then come a name whose subfolder is missing, an
    // empty folder path, and a folder below a regular file.
    const Case cases[] = {
        {directory.Path() / "missing", "a.log"},
        {directory.Path() / "regular", "a.log"},
        {directory.Path(), "a:b.log"},
        {directory.Path(), "a\"b.log"},
        {directory.Path(), "missing/a.log"},
        {"", "a.log"},
        {directory.Path() / "regular" / "below", "a.log"},
    };
    for (const auto& [folder, name] : cases)
    {
        SCOPED_TRACE(folder.string() + " + " + name);
        EXPECT_EQ(FileMessageHandler::Create(folder, name), nullptr);
    }
}

TEST_F(FileMessageHandlerTest, IsNotMadeWhenTheFileCannotBeOpened)
{
    // The check depends on the write bit being enforced for this process, so the test is skipped
    // with the guard's reason when it cannot provide that.
    const testing::UnprivilegedFileAccess unprivileged(directory.Path());
    if (!unprivileged.Holds())
    {
        GTEST_SKIP() << unprivileged.Reason();
    }
    const fs::path readOnly = directory.Path() / "read-only";
    fs::create_directory(readOnly);
    // The folder keeps read and execute but loses write, so it exists and can be entered and only
    // opening the file fails.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(FileMessageHandler::Create(readOnly, "a.log"), nullptr);
}

TEST_F(FileMessageHandlerTest, LetsOtherStatusFailuresThrough)
{
    const fs::path loop = directory.Path() / "loop";
    // A link pointing at itself makes the status lookup fail with an error other than not-found.
    // The test expects Create to let that filesystem_error out rather than return nullptr.
    fs::create_symlink(loop, loop);
    EXPECT_THROW(FileMessageHandler::Create(loop, "a.log"), fs::filesystem_error);
}

TEST_F(FileMessageHandlerTest, EmptyNameGivesAFileNamedByTheUtcTime)
{
    // Two clock reads bracket the call to allow for the second changing during Create, and the
    // name must equal the timed name of one of them.
    const std::time_t before = std::time(nullptr);
    auto writer = FileMessageHandler::Create(directory.Path(), "");
    const std::time_t after = std::time(nullptr);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->GetPath().parent_path(), directory.Path());
    const std::string name = writer->GetPath().filename().string();
    EXPECT_TRUE(HasTimedLogFileNameShape(name)) << name;
    EXPECT_TRUE(name == MakeTimedLogFileName(before) || name == MakeTimedLogFileName(after)) << name;
    EXPECT_TRUE(fs::is_regular_file(writer->GetPath()));
}

TEST_F(FileMessageHandlerTest, WritersCreatedInTheSameSecondShareTheFile)
{
    std::shared_ptr<FileMessageHandler> first;
    std::shared_ptr<FileMessageHandler> second;
    // Timed names have one-second resolution, so the pair is retried until both calls land in the
    // same second and get the same path.
    do
    {
        first = FileMessageHandler::Create(directory.Path(), "");
        second = FileMessageHandler::Create(directory.Path(), "");
    } while (first->GetPath() != second->GetPath());
    first->Handle(Level::Info, "first", "M");
    second->Handle(Level::Info, "second", "M");
    // Both writers append to one file, and their lines appear in call order without overwriting
    // each other.
    EXPECT_EQ(ReadWholeFile(first->GetPath()), "INFO : first : M\nINFO : second : M\n");
}

TEST_F(FileMessageHandlerTest, AppendsToAnExistingFileAndFlushesEveryLine)
{
    const fs::path path = directory.Path() / "run.log";
    // The earlier text must survive, which shows the file is opened for appending rather than
    // truncated.
    WriteWholeFile(path, "earlier\n");
    auto writer = FileMessageHandler::Create(directory.Path(), "run.log");
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->GetPath(), path);
    writer->HandleStatus("status");
    // The status text is written raw with no line feed, so the next record starts on the same
    // line.
    writer->Handle(Level::Warning, "C", "M");
    // Read while the writer is still open: every line is on disk already.
    EXPECT_EQ(ReadWholeFile(path), "earlier\nstatusWARNING : C : M\n");
}

TEST_F(FileMessageHandlerTest, AcceptsANameBelowAnExistingSubfolder)
{
    fs::create_directory(directory.Path() / "sub");
    // A name may contain a separator as long as the subfolder exists, unlike the refused
    // missing/a.log case.
    auto writer = FileMessageHandler::Create(directory.Path(), "sub/x.log");
    ASSERT_NE(writer, nullptr);
    writer->Handle(Level::Error, "C", "M");
    EXPECT_EQ(ReadWholeFile(directory.Path() / "sub" / "x.log"), "ERROR : C : M\n");
}

} // namespace
} // namespace zu::log
