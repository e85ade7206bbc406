/*
 * Tests the shared test helpers. RunProcess is checked with small /bin/sh scripts for its exit
 * code, separate output streams, working folder, environment changes and a program that cannot
 * start. TemporaryFolder and the file readers are checked for writing, reading back and cleanup.
 * ScopedInstallationRoot is checked for setting and restoring environment variables.
 */
#include "zu/testing/ChildProcess.h"
#include "zu/testing/Files.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
using zu::testing::ProcessCommand;
using zu::testing::RunProcess;
using zu::testing::TemporaryFolder;

// Runs the script through /bin/sh -c, leaving the command's other two members empty.
ProcessCommand Shell(const std::string& script)
{
    return {"/bin/sh", {"-c", script}, std::nullopt, {}};
}

TEST(ChildProcess, KeepsStandardOutputAndErrorApartWithTheExitCode)
{
    const auto result = RunProcess(Shell("printf out; printf err >&2; exit 3"));
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, "out");
    EXPECT_EQ(result.err, "err");
}

TEST(ChildProcess, ReadsLargeOutputOnBothStreamsWithoutBlocking)
{
    // More than a pipe holds on each stream, written alternately.
    const auto result =
        RunProcess(Shell("i=0; while [ $i -lt 2000 ]; do echo 0123456789012345678901234567890123456789; "
                         "echo abcdefghijabcdefghijabcdefghijabcdefghij >&2; i=$((i+1)); done"));
    EXPECT_EQ(result.exitCode, 0);
    // Each echoed line is 40 characters plus a newline, so 2000 lines give 82000 bytes on each
    // stream.
    EXPECT_EQ(result.out.size(), 2000u * 41u);
    EXPECT_EQ(result.err.size(), 2000u * 41u);
}

TEST(ChildProcess, StartsInTheWorkingFolderWithTheEnvironmentChanges)
{
    const TemporaryFolder folder;
    ::setenv("ZU_SUPPORT_TEST_REMOVED", "present", 1);
    // The variable was set in this process before the run, so the child only prints "unset" if
    // RunProcess really removes it.
    ProcessCommand command =
        Shell("pwd; echo \"${ZU_SUPPORT_TEST_SET}\"; echo \"${ZU_SUPPORT_TEST_REMOVED:-unset}\"");
    command.workingFolder = folder.Path();
    command.environment = {{"ZU_SUPPORT_TEST_SET", "value"}, {"ZU_SUPPORT_TEST_REMOVED", std::nullopt}};
    const auto result = RunProcess(command);
    ::unsetenv("ZU_SUPPORT_TEST_REMOVED");
    // pwd prints the resolved path, so the folder is compared in canonical form, which matters
    // when the temporary root is reached through a symbolic link.
    EXPECT_THAT(zu::testing::SplitLines(result.out),
                testing::ElementsAre(std::filesystem::canonical(folder.Path()).string(), "value", "unset"));
}

TEST(ChildProcess, AProgramThatCannotStartAnswers127)
{
    const auto result = RunProcess({"/nonexistent/program", {}, std::nullopt, {}});
    // A program that cannot be executed is reported as exit code 127 rather than as an exception.
    EXPECT_EQ(result.exitCode, 127);
}

// The inner folder gets no permissions and its parent becomes read-only, so removal cannot simply
// delete the tree. The test only checks that nothing is left once the folder goes out of scope.
TEST(TemporaryFolder, RemovesFoldersATestMadeUnreadable)
{
    std::filesystem::path kept;
    {
        const TemporaryFolder folder;
        kept = folder.Path();
        folder.WriteFile("closed/inner/file.txt", "x");
        std::filesystem::permissions(folder / "closed" / "inner", std::filesystem::perms::none);
        std::filesystem::permissions(folder / "closed", std::filesystem::perms::owner_read);
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(TemporaryFolder, WritesFilesBelowItselfAndReadsThemBack)
{
    const TemporaryFolder folder;
    const auto file = folder.WriteFile("a/b.txt", "line one\nline two\n");
    EXPECT_EQ(file, folder / "a" / "b.txt");
    EXPECT_EQ(zu::testing::ReadWholeFile(file), "line one\nline two\n");
    EXPECT_THAT(zu::testing::ReadLines(file), testing::ElementsAre("line one", "line two"));
    // For a missing file ReadWholeFile throws, while ReadFileIfPresent answers with an empty
    // string.
    EXPECT_THROW(zu::testing::ReadWholeFile(folder / "missing"), std::runtime_error);
    EXPECT_EQ(zu::testing::ReadFileIfPresent(folder / "missing"), "");
}

// Before the scope the log folder is set and the root is unset. Inside, the root is set and the
// log folder cleared. Afterwards both must be back as they were.
TEST(ScopedInstallationRoot, SetsTheRootClearsTheFoldersAndPutsBothBack)
{
    ::setenv("ZU_DELVO_LOG_DIR", "/somewhere/logs", 1);
    ::unsetenv("ZU_DELVO_ROOT_DIR");
    {
        const zu::testing::ScopedInstallationRoot installation(std::filesystem::path("/installed"));
        EXPECT_STREQ(std::getenv("ZU_DELVO_ROOT_DIR"), "/installed");
        EXPECT_EQ(std::getenv("ZU_DELVO_LOG_DIR"), nullptr);
    }
    EXPECT_EQ(std::getenv("ZU_DELVO_ROOT_DIR"), nullptr);
    EXPECT_STREQ(std::getenv("ZU_DELVO_LOG_DIR"), "/somewhere/logs");
    ::unsetenv("ZU_DELVO_LOG_DIR");
}

} // namespace
