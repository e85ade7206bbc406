/*
 * Tests for project creation. The project folder is the project name with unusable characters
 * stripped, placed below the root. Creating it a second time succeeds and keeps what is inside.
 * Each refused or failed creation writes exactly one error line, which every failure test checks
 * through a log capture.
 */
#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/UnprivilegedFileAccess.h"

#include "app/ProjectCreation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zu::dlvo::app
{
namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zu::testing::LogCapture;
using zu::testing::TemporaryFolder;

// Pairs a project name with the folder name expected below the root once the name is sanitised.
struct NameCase
{
    const char* name;
    const char* folder;
};

TEST(ProjectCreationTest, ProjectPathIsTheSanitisedNameBelowTheRoot)
{
    // Traced cases: "Shot:<12>?" loses ':', '<', '>' and '?' to give "Shot12". Both kinds of slash
    // are dropped, and a trailing dot and space are trimmed. Names that are empty, that reduce to
    // nothing, or that are "." or ".." all fall back to "NoName".
    const std::vector<NameCase> cases{
        {"Feature Film", "Feature Film"},
        {"Shot:<12>?", "Shot12"},
        {"a/b\\c", "abc"},
        {"Trailing. ", "Trailing"},
        {"", "NoName"},
        {"???", "NoName"},
        {"..", "NoName"},
        {".", "NoName"},
    };
    for (const NameCase& testCase : cases)
    {
        // Streaming the name labels a failed expectation, so the output shows which case broke.
        EXPECT_EQ(GetProjectPath({testCase.name, "/recordings/root"}),
                  std::filesystem::path("/recordings/root") / testCase.folder)
            << testCase.name;
    }
}

TEST(ProjectCreationTest, CreatesTheProjectFolderOnceAndAcceptsItAgain)
{
    const TemporaryFolder root;
    const LogCapture log;
    // ProjectLocation is brace-initialised as name then root, as in the GetProjectPath calls
    // above.
    const ProjectLocation location{"Demo", root.Path().string()};

    EXPECT_TRUE(CreateProject(location));
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "Demo"));
    // A file written into the new folder shows that the second call leaves existing contents in
    // place.
    std::ofstream(root.Path() / "Demo" / "kept.txt") << "kept";
    EXPECT_TRUE(CreateProject(location));
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "Demo" / "kept.txt"));
    // Neither the first nor the repeated creation may log anything.
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST(ProjectCreationTest, NameThatSanitisesToNothingMakesNoName)
{
    const TemporaryFolder root;
    EXPECT_TRUE(CreateProject({"*?*", root.Path().string()}));
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "NoName"));
}

TEST(ProjectCreationTest, RootThatIsNoFolderIsRefused)
{
    const TemporaryFolder temporary;
    const std::filesystem::path file = temporary.Path() / "file";
    std::ofstream(file) << "x";
    // A missing path and a regular file both count as a root that does not exist and get the same
    // error text.
    for (const std::filesystem::path& root : {temporary.Path() / "missing", file})
    {
        // The capture is made anew for each case, so each case's lines are checked on their own.
        const LogCapture log;
        EXPECT_FALSE(CreateProject({"Demo", root.string()}));
        EXPECT_THAT(log.Lines(),
                    ElementsAre("ERROR : app::CreateProject : Root directory does not exist (\"" +
                                root.string() + "\")"));
    }
}

TEST(ProjectCreationTest, FileInPlaceOfTheProjectFolderIsAFailure)
{
    const TemporaryFolder root;
    // A regular file already holding the project folder's name makes creating the directory fail.
    std::ofstream(root.Path() / "Demo") << "x";
    const LogCapture log;
    EXPECT_FALSE(CreateProject({"Demo", root.Path().string()}));
    EXPECT_THAT(log.Lines(),
                ElementsAre("ERROR : app::CreateProject : Failed to create project directory (\"" +
                            (root.Path() / "Demo").string() + "\")"));
}

TEST(ProjectCreationTest, ReadOnlyRootIsAFailure)
{
    const TemporaryFolder root;
    const zu::testing::UnprivilegedFileAccess unprivileged(root.Path());
    if (!unprivileged.Holds())
    {
        GTEST_SKIP() << unprivileged.Reason();
    }
    // With only read and execute left for the owner, the root can be entered but not written to,
    // so creating "Demo" inside it must fail.
    std::filesystem::permissions(root.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const LogCapture log;
    EXPECT_FALSE(CreateProject({"Demo", root.Path().string()}));
    EXPECT_THAT(log.Lines(),
                ElementsAre("ERROR : app::CreateProject : Failed to create project directory (\"" +
                            (root.Path() / "Demo").string() + "\")"));
}
} // namespace
} // namespace zu::dlvo::app
