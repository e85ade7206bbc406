#include "utility/WholeFile.h"

#include "utility/StaleTemporaries.h"

#include "zu/testing/ChildProcess.h"
#include "zu/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace zu::utility
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zu::testing::ReadWholeFile;

// Sorted file names, so a single expected name reads plainly.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& path : zu::testing::FilesIn(folder))
        names.push_back(path.filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WholeFileTest : public ::testing::Test
{
protected:
    zu::testing::TemporaryFolder folder_{"zu-whole-file"};
};

// Hidden, in the target's folder (so the rename replaces the target in one step), and never drawn twice,
// whichever thread asks.
TEST_F(WholeFileTest, TemporaryNameIsAHiddenSiblingNoThreadRepeats)
{
    const auto target = folder_ / "sub" / "take.json";
    const std::filesystem::path name = MakeTemporarySibling(target);
    EXPECT_EQ(name.parent_path(), target.parent_path());
    EXPECT_EQ(name.filename().string().rfind(".take.json.tmp-", 0), 0u) << name;

    constexpr int kThreads = 4;
    constexpr int kNamesPerThread = 200;
    std::vector<std::vector<std::filesystem::path>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (auto& names : drawn)
    {
        threads.emplace_back(
            [&names, &target]
            {
                for (int i = 0; i < kNamesPerThread; ++i)
                {
                    names.push_back(MakeTemporarySibling(target));
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    std::set<std::filesystem::path> distinct{name};
    for (const auto& names : drawn)
    {
        distinct.insert(names.begin(), names.end());
    }
    EXPECT_EQ(distinct.size(), std::size_t{kThreads * kNamesPerThread + 1});
}

TEST_F(WholeFileTest, UncommittedFileIsRemovedAndTheEarlierFileKept)
{
    const auto target = folder_.WriteFile("map.exr", "earlier");
    {
        WholeFile whole(target);
        EXPECT_EQ(whole.TargetPath(), target);
        zu::testing::WriteWholeFile(whole.TemporaryPath(), "half");
    }
    EXPECT_EQ(ReadWholeFile(target), "earlier");
    EXPECT_THAT(FolderEntries(folder_.Path()), ElementsAre("map.exr"));
}

// A longer earlier file leaves nothing of itself behind the new content.
TEST_F(WholeFileTest, CommitReplacesTheEarlierFileWhole)
{
    const auto target = folder_.WriteFile("track.json", "a much longer earlier text");
    WholeFile whole(target);
    zu::testing::WriteWholeFile(whole.TemporaryPath(), "{}");
    ASSERT_TRUE(whole.Commit());
    EXPECT_EQ(ReadWholeFile(target), "{}");
    EXPECT_THAT(FolderEntries(folder_.Path()), ElementsAre("track.json"));
}

// A non-empty folder in the target's place cannot be replaced: the written file goes, the folder stays.
TEST_F(WholeFileTest, FailedCommitRemovesTheTemporaryFile)
{
    const auto kept = folder_.WriteFile("cloud.pts/kept.txt", "kept");
    WholeFile whole(folder_ / "cloud.pts");
    zu::testing::WriteWholeFile(whole.TemporaryPath(), "1\n");
    EXPECT_FALSE(whole.Commit());
    EXPECT_EQ(ReadWholeFile(kept), "kept");
    EXPECT_THAT(FolderEntries(folder_.Path()), ElementsAre("cloud.pts"));
}

// The bytes arrive as written: no line-end translation.
TEST_F(WholeFileTest, WritesTheBytesOfTheCallback)
{
    const std::string bytes("1\r\n2\n\0end", 9);
    const auto write = [&bytes](std::ostream& out) { return static_cast<bool>(out << bytes); };
    EXPECT_EQ(WriteFileWhole(folder_ / "out.bin", write), WholeFileWrite::Written);
    EXPECT_EQ(ReadWholeFile(folder_ / "out.bin"), bytes);
    EXPECT_THAT(FolderEntries(folder_.Path()), ElementsAre("out.bin"));
}

struct FailingWrite
{
    const char* what;
    std::function<bool(std::ostream&)> write;
    bool throws;
};

// A write that fails half-way leaves no partial or temporary file, and an existing file of that name
// stays as it was; a thrown exception reaches the caller.
TEST_F(WholeFileTest, FailedWriteLeavesNothingBehind)
{
    const std::vector<FailingWrite> failures = {
        {"returns false",
         [](std::ostream& out)
         {
             out << "partial";
             return false;
         },
         false},
        {"throws",
         [](std::ostream& out) -> bool
         {
             out << "partial";
             throw std::runtime_error("disk");
         },
         true},
        {"fails the stream",
         [](std::ostream& out)
         {
             out << "partial";
             out.setstate(std::ios::badbit);
             return true;
         },
         false},
    };
    for (const auto& failure : failures)
    {
        const auto existing = folder_.WriteFile("existing.abc", "earlier");
        for (const auto& target : {folder_ / "fresh.abc", existing})
        {
            if (failure.throws)
            {
                EXPECT_THROW(WriteFileWhole(target, failure.write), std::runtime_error) << failure.what;
            }
            else
            {
                EXPECT_EQ(WriteFileWhole(target, failure.write), WholeFileWrite::NotWritten) << failure.what;
            }
        }
        EXPECT_EQ(ReadWholeFile(existing), "earlier") << failure.what;
        EXPECT_THAT(FolderEntries(folder_.Path()), ElementsAre("existing.abc")) << failure.what;
    }
}

TEST_F(WholeFileTest, FinishedFileThatCannotTakeTheTargetsPlaceIsNotWritten)
{
    folder_.WriteFile("blocked.fbx/kept.txt", "kept");
    const auto write = [](std::ostream& out) { return static_cast<bool>(out << "document"); };
    std::string reason;
    EXPECT_EQ(WriteFileWhole(folder_ / "blocked.fbx", write, &reason), WholeFileWrite::NotWritten);
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_THAT(FolderEntries(folder_.Path()), ElementsAre("blocked.fbx"));
}

// The folder must exist: nothing is created, and the callback is never asked.
TEST_F(WholeFileTest, MissingFolderIsNotOpened)
{
    bool asked = false;
    const auto write = [&asked](std::ostream&)
    {
        asked = true;
        return true;
    };
    std::string reason;
    EXPECT_EQ(WriteFileWhole(folder_ / "missing" / "take.usda", write, &reason), WholeFileWrite::NotOpened);
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(asked);
    EXPECT_THAT(FolderEntries(folder_.Path()), IsEmpty());
}

// A library's text about the hidden file it was given names the target instead; a text without the
// target gets it in front.
TEST_F(WholeFileTest, FailureTextsNameTheTargetInsteadOfTheTemporaryFile)
{
    const std::string temporary = "/out/.a.exr.tmp-7-3";
    EXPECT_EQ(NameTargetFile("Cannot open image file \"" + temporary + "\". Permission denied.", temporary,
                             "/out/a.exr"),
              "Cannot open image file \"/out/a.exr\". Permission denied.");
    EXPECT_EQ(NameTargetFile("No space left on device.", temporary, "/out/a.exr"),
              "\"/out/a.exr\": No space left on device.");
}

// Writers of one target at once: the last rename wins whole, and no temporary file stays.
TEST_F(WholeFileTest, ConcurrentWritersOfOneTargetLeaveOneWholeFile)
{
    const auto target = folder_ / "label_0007.exr";
    constexpr int kWriters = 4;
    constexpr std::size_t kSize = 256 * 1024;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
    {
        writers.emplace_back(
            [&target, writer]
            {
                const std::string content(kSize, static_cast<char>('a' + writer));
                for (int i = 0; i < 8; ++i)
                {
                    WriteFileWhole(target, [&content](std::ostream& out)
                                   { return static_cast<bool>(out << content); });
                }
            });
    }
    for (auto& writer : writers)
    {
        writer.join();
    }
    const std::string written = ReadWholeFile(target);
    ASSERT_EQ(written.size(), kSize);
    EXPECT_EQ(written, std::string(kSize, written.front()));
    EXPECT_THAT(FolderEntries(folder_.Path()), ElementsAre("label_0007.exr"));
}

TEST(TemporaryOwner, IsReadFromTheWholeFileTemporaryShapeOnly)
{
    EXPECT_EQ(TemporaryOwner(".a.exr.tmp-123-7", "a.exr"), 123);
    EXPECT_EQ(TemporaryOwner(".a.tmp-1.exr.tmp-45-0", "a.tmp-1.exr"), 45);
    for (const char* other :
         {"a.exr", ".a.exr", ".a.exr.tmp-", ".a.exr.tmp-12", ".a.exr.tmp-12-", ".a.exr.tmp-x-1",
          ".a.exr.tmp-12-3x", ".a.exr.tmp-0-1", ".b.exr.tmp-12-3", ".a.exr.tmp-99999999999-1"})
    {
        EXPECT_EQ(TemporaryOwner(other, "a.exr"), std::nullopt) << other;
    }
}

// What a killed export left beside the file (its process gone) goes when the file is next written; a
// temporary of a process that runs, and those of other files, stay.
TEST_F(WholeFileTest, WritingAFileRemovesTheTemporariesOfItsEndedWriters)
{
    const std::string gone = std::to_string(zu::testing::EndedProcessId());
    const std::string running = std::to_string(::getpid());
    const std::vector<std::string> stale = {".take_0001.exr.tmp-" + gone + "-0",
                                            ".take_0001.exr.tmp-" + gone + "-17"};
    const std::vector<std::string> kept = {".take_0001.exr.tmp-" + running + "-900",
                                           ".take_0002.exr.tmp-" + gone + "-1", ".take_0001.exr.tmp-" + gone,
                                           "notes.txt"};
    for (const auto& names : {stale, kept})
        for (const std::string& name : names)
            zu::testing::WriteWholeFile(folder_ / name, "partial");
    EXPECT_EQ(WriteFileWhole(folder_ / "take_0001.exr",
                             [](std::ostream& out) { return static_cast<bool>(out << "x"); }),
              WholeFileWrite::Written);
    std::vector<std::string> expected = kept;
    expected.push_back("take_0001.exr");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder_.Path()), expected);
}

} // namespace
} // namespace zu::utility
