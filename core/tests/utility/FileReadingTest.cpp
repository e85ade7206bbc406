/*
 * Tests ReadFile and ReadFileWithExtension on files written into a fresh TemporaryFolder for each
 * test. The reads turn CRLF into LF and keep every other byte. Missing paths, directories, named
 * pipes and unreadable files give std::nullopt, and extensions match without regard to case. A
 * last test checks ToLower.
 */
#include "utility/FileReading.h"

#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/UnprivilegedFileAccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zu::utility
{
namespace
{

namespace fs = std::filesystem;

class FileReadingTest : public ::testing::Test
{
protected:
    zu::testing::TemporaryFolder temp;
};

TEST_F(FileReadingTest, ReadsWholeFilesWithLfLineEnds)
{
    // Only the CR LF pair becomes LF; the lone CRs on the next line stay as they are.
    EXPECT_EQ(ReadFile(temp.WriteFile("crlf.txt", "a\r\nb\r\n").string()), "a\nb\n");
    EXPECT_EQ(ReadFile(temp.WriteFile("cr.txt", "a\rb\r").string()), "a\rb\r");
    EXPECT_EQ(ReadFile(temp.WriteFile("empty.txt", "").string()), "");
    const std::string large(200 * 1024, 'x');
    EXPECT_EQ(ReadFile(temp.WriteFile("large.txt", large).string()), large);
    // The length-taking string constructor keeps the embedded NUL, where a plain literal would
    // end; all 3 bytes must come back.
    EXPECT_EQ(ReadFile(temp.WriteFile("nul.bin", std::string("a\0b", 3)).string()), std::string("a\0b", 3));
}

TEST_F(FileReadingTest, GivesNothingForWhatIsNoReadableFile)
{
    EXPECT_EQ(ReadFile((temp.Path() / "missing").string()), std::nullopt);
    EXPECT_EQ(ReadFile(temp.Path().string()), std::nullopt);
    const fs::path fifo = temp.Path() / "fifo";
    // A named pipe exists but is no regular file, so it must give nullopt too.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(fifo.string()), std::nullopt);
}

TEST_F(FileReadingTest, UnreadableFilesGiveNothing)
{
    const zu::testing::UnprivilegedFileAccess unprivileged(temp.Path());
    // When the helper cannot make permission denials hold here, the test is skipped with its
    // reason instead of failing.
    if (!unprivileged.Holds())
    {
        GTEST_SKIP() << unprivileged.Reason();
    }
    const fs::path file = temp.WriteFile("locked.json", "{}");
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(ReadFile(file.string()), std::nullopt);

    const fs::path hidden = temp.WriteFile("closed/inner.json", "{}");
    // Without the execute bit the folder's entries cannot be reached, so the file inside cannot be
    // opened although it exists.
    fs::permissions(temp.Path() / "closed", fs::perms::owner_read);
    EXPECT_EQ(ReadFile(hidden.string()), std::nullopt);
    EXPECT_EQ(ReadFileWithExtension(hidden, "json"), std::nullopt);
}

TEST_F(FileReadingTest, ReadsOnlyMatchingExtensions)
{
    struct Case
    {
        std::string name;
        std::string extension;
        bool read;
    };
    // An empty extension accepts any file, a file without an extension passes, and only the last
    // extension counts.
    const Case cases[] = {
        {"settings.JSON", "json", true}, {"settings.json", "JSON", true}, {"settings.txt", "json", false},
        {"settings", "json", true},      {"settings.txt", "", true},      {"a.json.txt", "json", false},
    };
    for (const auto& [name, extension, read] : cases)
    {
        const fs::path file = temp.WriteFile(name, "content");
        EXPECT_EQ(ReadFileWithExtension(file, extension).has_value(), read) << name << " / " << extension;
    }
    fs::create_directory(temp.Path() / "folder.json");
    EXPECT_EQ(ReadFileWithExtension(temp.Path() / "folder.json", "json"), std::nullopt);
    EXPECT_EQ(ReadFileWithExtension(temp.Path() / "missing.json", "json"), std::nullopt);
}

TEST(ToLower, LowersOnlyAsciiCapitals)
{
    // '@' and '[' lie just outside 'A'..'Z', and the byte above 0x7F is not ASCII, so all three
    // stay unchanged.
    EXPECT_EQ(ToLower("AbC.JSON\xC9@[Z"), "abc.json\xC9@[z");
}

} // namespace
} // namespace zu::utility
