// Why the installation folders are missing is said as it is: the variable unset, or naming no folder.
#include "utility/Environment.h"

#include "zu/testing/InstallationRoot.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace zu::utility
{
namespace
{

TEST(EnvironmentRootProblem, UnsetVariable)
{
    // std::nullopt leaves ZU_DELVO_ROOT_DIR unset while installation lives.
    const zu::testing::ScopedInstallationRoot installation(std::nullopt);
    EXPECT_EQ("the environment variable \"ZU_DELVO_ROOT_DIR\" is not set",
              Environment::Get()->GetRootProblem());
}

TEST(EnvironmentRootProblem, FolderThatDoesNotExist)
{
    zu::testing::TemporaryFolder folder;
    const std::filesystem::path missing = folder.Path() / "missing";
    const zu::testing::ScopedInstallationRoot installation(missing);
    EXPECT_EQ("the folder \"" + missing.string() +
                  "\" named by the environment variable \"ZU_DELVO_ROOT_DIR\" does not exist",
              Environment::Get()->GetRootProblem());
    // A root that names no folder also leaves the derived folders empty.
    EXPECT_TRUE(Environment::Get()->GetPath(8).empty());
}

TEST(EnvironmentRootProblem, NoneWhenTheFolderExists)
{
    zu::testing::TemporaryFolder folder;
    const zu::testing::ScopedInstallationRoot installation(folder.Path());
    // An existing folder gives an empty problem text.
    EXPECT_EQ("", Environment::Get()->GetRootProblem());
}

TEST(EnvironmentRootProblem, EachConsequenceIsReportedOncePerEnvironment)
{
    const zu::testing::ScopedInstallationRoot installation(std::nullopt);
    // The first query for a key returns true and every later one returns false, counted separately
    // per key.
    EXPECT_TRUE(Environment::Get()->IsFirstReportOf("saved preferences"));
    EXPECT_FALSE(Environment::Get()->IsFirstReportOf("saved preferences"));
    EXPECT_TRUE(Environment::Get()->IsFirstReportOf("log folder"));
    // Reset builds a new Environment that has forgotten all earlier reports.
    Environment::Reset();
    EXPECT_TRUE(Environment::Get()->IsFirstReportOf("saved preferences"));
}

} // namespace
} // namespace zu::utility
