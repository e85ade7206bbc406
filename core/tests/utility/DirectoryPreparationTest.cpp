/*
 * Tests the folder helpers that make sure a file's folder exists and, when asked, can be written.
 * Writability is checked by creating and removing a probe file named from a counter written in
 * base-26 letters, skipping names that already exist. EnsureDirectory takes a file path and
 * prepares its parent, PrepareDirectory creates a folder, and the Check functions only inspect.
 * Failures come back as zu::error::Error values with a number and a message, compared against
 * MakeFileSystemError. CountEntries shows that no probe file is left behind.
 */
#include "utility/DirectoryPreparation.h"
#include "utility/FileSystemErrors.h"

#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/UnprivilegedFileAccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zu::utility
{
namespace
{

namespace fs = std::filesystem;

class DirectoryPreparationTest : public ::testing::Test
{
protected:
    // Counts only the direct entries of the temporary folder, not the entries of its subfolders.
    std::size_t CountEntries() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()));
    }

    zu::testing::TemporaryFolder temp;
};

TEST(ProbeFileName, IsTheCounterInBase26Letters)
{
    EXPECT_EQ(GetProbeFileName(0), "aaaa.tmp");
    EXPECT_EQ(GetProbeFileName(1), "aaab.tmp");
    EXPECT_EQ(GetProbeFileName(26), "aaba.tmp");
    // 65535 = 3·17576 + 18·676 + 24·26 + 15, and the digits 3, 18, 24, 15 are the letters d, s, y,
    // p.
    EXPECT_EQ(GetProbeFileName(65535), "dsyp.tmp");
}

TEST_F(DirectoryPreparationTest, EnsureDirectoryCreatesTheParentFolder)
{
    const fs::path file = temp.Path() / "out" / "take" / "file.json";
    EXPECT_EQ(EnsureDirectory(file, true), MakeFileSystemSuccess());
    EXPECT_TRUE(fs::is_directory(temp.Path() / "out" / "take"));
    // Only the folders are made; the file itself is left for the caller to write.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(CountEntries(), 1u) << "no probe file may be left behind";
}

TEST_F(DirectoryPreparationTest, EnsureDirectoryWithoutFolderTouchesNothing)
{
    EXPECT_EQ(EnsureDirectory("", true), MakeFileSystemSuccess());
    // A bare file name has no folder part, so nothing is created or probed. An empty path also
    // counts as success.
    EXPECT_EQ(EnsureDirectory("zu-file.json", true), MakeFileSystemSuccess());
    EXPECT_FALSE(fs::exists("zu-file.json"));
}

TEST_F(DirectoryPreparationTest, EnsureDirectorySplitsAtEitherSeparator)
{
    fs::create_directories(temp.Path() / "out");
    // The name ends in "/out\\file.json", so the parent is found only if a backslash also splits.
    // "out" already exists and writable is false, so the entry count stays at 1.
    const fs::path file = temp.Path().string() + "/out\\file.json";
    EXPECT_EQ(EnsureDirectory(file, false), MakeFileSystemSuccess());
    EXPECT_EQ(CountEntries(), 1u);
}

TEST_F(DirectoryPreparationTest, PrepareDirectoryRejectsAFile)
{
    const fs::path file = temp.WriteFile("file", "x");
    EXPECT_EQ(PrepareDirectory(file, true),
              MakeFileSystemError(12, "path exists but is not a directory (" + file.string() + ")"));
    EXPECT_EQ(zu::testing::ReadWholeFile(file), "x");
}

// The folder of a file that cannot be written: the folder's record, then which file is not written. Every
// file of such a folder gets a record of its own.
struct UnusableFolderCase
{
    const char* name;
    fs::path file;
    int value;
    std::string message;
};

void ExpectUnusableFolderRecords(const std::vector<UnusableFolderCase>& cases)
{
    for (const UnusableFolderCase& c : cases)
    {
        const zu::error::Error error = EnsureDirectory(c.file, true);
        EXPECT_EQ(error,
                  MakeFileSystemError(c.value, c.message + ", so \"" + c.file.string() + "\" is not written"))
            << c.name << ": " << error.message.value_or("<none>");
    }
}

TEST_F(DirectoryPreparationTest, EnsureDirectoryNamesTheFileItCannotWrite)
{
    const fs::path camera = temp.WriteFile("Camera", "x");
    ExpectUnusableFolderRecords({{"a file in the folder's place", camera / "take.json", 12,
                                  "path exists but is not a directory (" + camera.string() + ")"}});
    // A folder below a regular file cannot be made. Only the value −1 and the file-naming suffix
    // are pinned, since the rest of the message comes from the file system.
    const auto belowAFile = EnsureDirectory(camera / "sub" / "take.json", true);
    EXPECT_EQ(belowAFile.value, -1);
    EXPECT_TRUE(belowAFile.message->ends_with(", so \"" + (camera / "sub" / "take.json").string() +
                                              "\" is not written"))
        << *belowAFile.message;
}

TEST_F(DirectoryPreparationTest, EnsureDirectoryNamesEachFileOfAFolderItMayNotWriteIn)
{
    // Skipped, with the given reason, unless UnprivilegedFileAccess Holds for the folder, because
    // the permission checks below depend on it.
    const zu::testing::UnprivilegedFileAccess unprivileged(temp.Path());
    if (!unprivileged.Holds())
    {
        GTEST_SKIP() << unprivileged.Reason();
    }
    const fs::path maps = temp.Path() / "LensDistortion";
    fs::create_directory(maps);
    fs::permissions(maps, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string notWritable = "folder is not writable: \"" + maps.string() + "\": Permission denied";
    // Two files in the same unwritable folder each get the full record. The third case needs a
    // folder made inside it, which fails in the file system and gives value −1.
    ExpectUnusableFolderRecords({{"the first map", maps / "take_0001.exr", 3, notWritable},
                                 {"the second map", maps / "take_0002.exr", 3, notWritable},
                                 {"a folder to be made inside", maps / "new" / "take.json", -1,
                                  "filesystem exception: filesystem error: cannot create directories: "
                                  "Permission denied [" +
                                      (maps / "new").string() + "]"}});
    fs::permissions(maps, fs::perms::owner_all);
}

TEST_F(DirectoryPreparationTest, PrepareDirectoryReportsExceptionsAsRecords)
{
    temp.WriteFile("file", "x");
    const auto error = PrepareDirectory(temp.Path() / "file" / "sub", true);
    EXPECT_EQ(error.value, -1);
    EXPECT_TRUE(error.message->starts_with("filesystem exception: ")) << *error.message;
    // Appending 248 letters makes the path too long, which gives value 13.
    EXPECT_EQ(PrepareDirectory(temp.Path() / std::string(248, 'a'), true).value, 13);
    EXPECT_EQ(PrepareDirectory("", true), MakeFileSystemSuccess());
}

TEST_F(DirectoryPreparationTest, LengthLimitsOfTheSystemAndOfTheProbe)
{
    // 200 units but 400 bytes: within the limit, yet longer than the file system allows for one name.
    std::string accents;
    for (int i = 0; i < 200; ++i)
    {
        accents += "é";
    }
    const auto tooLongForTheSystem = PrepareDirectory(temp.Path() / accents, true);
    EXPECT_EQ(tooLongForTheSystem.value, 13);
    EXPECT_TRUE(tooLongForTheSystem.message->starts_with("path is too long ("))
        << *tooLongForTheSystem.message;

    // The folder fits, the probe file inside it does not.
    const fs::path folder = temp.Path() / std::string(246 - temp.Path().native().size() - 1, 'a');
    ASSERT_EQ(folder.native().size(), 246u);
    EXPECT_EQ(PrepareDirectory(folder, true), MakeFileSystemError(13, "path is too long (255 characters)"));
    // The folder is created before the probe fails, and without the writability check the same
    // path succeeds.
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(PrepareDirectory(folder, false), MakeFileSystemSuccess());
}

TEST_F(DirectoryPreparationTest, ProbesReportMissingFoldersAndFiles)
{
    const fs::path missing = temp.Path() / "missing";
    const fs::path file = temp.WriteFile("file", "x");
    for (const bool writable : {true, false})
    {
        EXPECT_EQ(CheckDirectory(missing, writable),
                  MakeFileSystemError(2, "path does not exist (" + missing.string() + ")"));
        EXPECT_EQ(CheckDirectory(file, writable),
                  MakeFileSystemError(12, "path exists and isn't a directory (" + file.string() + ")"));
    }
    EXPECT_EQ(CheckDirectoryReadable(temp.Path()), MakeFileSystemSuccess());
}

TEST_F(DirectoryPreparationTest, ProbeNeverTouchesAUsersFile)
{
    // PeekProbeCounter gives the next counter value without using it up, so the files written here
    // take exactly the names the probe would try first.
    const uint16_t next = PeekProbeCounter();
    for (uint16_t i = 0; i < 3; ++i)
    {
        temp.WriteFile(GetProbeFileName(static_cast<uint16_t>(next + i)), "user data");
    }
    EXPECT_EQ(CheckDirectoryWritable(temp.Path()), MakeFileSystemSuccess());
    for (uint16_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(zu::testing::ReadWholeFile(temp.Path() / GetProbeFileName(static_cast<uint16_t>(next + i))),
                  "user data");
    }
    // The probe found a free name and removed its file again, leaving only the three user files.
    EXPECT_EQ(CountEntries(), 3u);
}

TEST_F(DirectoryPreparationTest, ProbeGivesUpAfterBoundedAttempts)
{
    const uint16_t next = PeekProbeCounter();
    // Occupying the next 64 names is enough to make the probe give up, and none of the user files
    // is replaced or removed.
    for (uint16_t i = 0; i < 64; ++i)
    {
        temp.WriteFile(GetProbeFileName(static_cast<uint16_t>(next + i)), "user data");
    }
    EXPECT_EQ(CheckDirectoryWritable(temp.Path()),
              zu::error::Error(3, zu::error::FileUtilitiesCategory,
                               "folder is not writable: \"" + temp.Path().string() +
                                   "\": every probe file name is taken"));
    EXPECT_EQ(CountEntries(), 64u);
}

TEST_F(DirectoryPreparationTest, FoldersWithoutPermissionsGiveValue3)
{
    const zu::testing::UnprivilegedFileAccess unprivileged(temp.Path());
    if (!unprivileged.Holds())
    {
        GTEST_SKIP() << unprivileged.Reason();
    }
    const fs::path locked = temp.Path() / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::none);
    const auto unreadable = CheckDirectoryReadable(locked);
    EXPECT_EQ(unreadable.value, 3);
    EXPECT_EQ(*unreadable.message, "filesystem error: Permission denied");

    // With read and execute but no write, writing is refused with value 3, while PrepareDirectory
    // without the writability check accepts the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const zu::error::Error notWritable(3, zu::error::FileUtilitiesCategory,
                                       "folder is not writable: \"" + locked.string() +
                                           "\": Permission denied");
    EXPECT_EQ(CheckDirectoryWritable(locked), notWritable);
    EXPECT_EQ(PrepareDirectory(locked, true), notWritable);
    EXPECT_EQ(PrepareDirectory(locked, false), MakeFileSystemSuccess());
}

} // namespace
} // namespace zu::utility
