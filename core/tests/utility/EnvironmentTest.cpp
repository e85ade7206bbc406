/*
 * Tests how Environment derives its folder paths from ZU_DELVO_ROOT_DIR, writes the derived paths
 * back as environment variables and, on Reset, restores the environment it found when it was
 * created. Also covers EnvironmentSnapshot, which restores the environment when it is destroyed.
 * The helpers that read, write, remove, capture and clear variables are tested too, as are the
 * build settings returned by GetBuildConfiguration.
 */
#include "utility/Environment.h"
#include "utility/BuildConfiguration.h"
#include "utility/EnvironmentSnapshot.h"
#include "utility/EnvironmentVariables.h"

#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zu::utility
{
namespace
{

namespace fs = std::filesystem;
using zu::log::Level;
using zu::testing::CapturedLog;

/// Every test starts without the folder variables and leaves the process environment as it found it.
class EnvironmentTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so saved records the environment before the folder
    // variables are removed, and puts them back at the end.
    EnvironmentTest()
    {
        for (const char* name : Environment::GetVariableNames())
        {
            ::unsetenv(name);
        }
    }
    // Reset runs in the destructor body, before saved is destroyed and restores the environment.
    ~EnvironmentTest() override { Environment::Reset(); }

    static std::vector<std::string> FolderTexts()
    {
        std::vector<std::string> folders;
        for (unsigned index = 0; index < Environment::kFolderCount; ++index)
        {
            folders.push_back(Environment::Get()->GetPath(index).string());
        }
        return folders;
    }

    EnvironmentSnapshot saved;
    zu::testing::TemporaryFolder temp;
};

TEST_F(EnvironmentTest, DerivesEveryFolderFromTheRoot)
{
    const std::string root = temp.Path().string();
    ::setenv("ZU_DELVO_ROOT_DIR", root.c_str(), 1);
    const std::string python = "/python/" + std::string(ZU_EXPECTED_PYTHON_VERSION);
    // Indices 1 and 6 are the root itself. The others are the root or subfolders of it, with index
    // 5 holding the python folder for the expected version.
    const std::vector<std::string> expected{
        root,          root, root + "/binaries", root + "/plugins", root + "/applet",
        root + python, root, root + "/logs",     root + "/config",
    };
    EXPECT_EQ(FolderTexts(), expected);
    // Every folder from index 1 on is also written into its variable.
    for (unsigned index = 1; index < Environment::kFolderCount; ++index)
    {
        EXPECT_EQ(ReadEnvironmentVariable(Environment::GetVariableNames()[index]), expected[index]) << index;
    }

    // Reset removes the written variables but keeps the root variable set before the Environment
    // was created.
    Environment::Reset();
    for (unsigned index = 1; index < Environment::kFolderCount; ++index)
    {
        EXPECT_EQ(std::getenv(Environment::GetVariableNames()[index]), nullptr) << index;
    }
    EXPECT_EQ(ReadEnvironmentVariable("ZU_DELVO_ROOT_DIR"), root);
}

TEST_F(EnvironmentTest, WithoutUsableRootEveryFolderIsEmpty)
{
    const std::string missing = (temp.Path() / "missing").string();
    const std::pair<const char*, std::string> cases[] = {
        {nullptr, "Failed to get environment variable \"ZU_DELVO_ROOT_DIR\""},
        {"", "Failed to get environment variable \"ZU_DELVO_ROOT_DIR\""},
        {missing.c_str(),
         "Required path \"" + missing + "\" does not exist.Has ZU_DELVO_ROOT_DIR been set correctly?"},
    };
    for (const auto& [root, message] : cases)
    {
        // Resetting first makes each case build a fresh Environment from its own root.
        Environment::Reset();
        if (root)
        {
            ::setenv("ZU_DELVO_ROOT_DIR", root, 1);
        }
        const EnvironmentMap before = CaptureEnvironment();
        zu::testing::LogCapture recorder;
        // An unset, empty or missing root gives nine empty paths, one error record, and no written
        // variable.
        EXPECT_EQ(FolderTexts(), std::vector<std::string>(Environment::kFolderCount)) << message;
        EXPECT_EQ(recorder.Records(), (std::vector<CapturedLog>{{Level::Error, "Environment", message}}));
        EXPECT_EQ(CaptureEnvironment(), before);
        // kFolderCount is 9, so index 9 lies one past the last folder and also gives an empty
        // path.
        EXPECT_TRUE(Environment::Get()->GetPath(9).empty());
    }
}

TEST_F(EnvironmentTest, AcceptsARegularFileAsRoot)
{
    const std::string root = temp.WriteFile("root", "").string();
    ::setenv("ZU_DELVO_ROOT_DIR", root.c_str(), 1);
    // The root need not be a folder; the logs path is derived without checking it.
    EXPECT_EQ(Environment::Get()->GetPath(7), root + "/logs");
}

TEST_F(EnvironmentTest, ExpandsSetOverridesWithoutWritingThem)
{
    ::setenv("ZU_DELVO_ROOT_DIR", temp.Path().c_str(), 1);
    ::setenv("ZU_TEST_TMPDIR", "/data/tmp", 1);
    ::setenv("ZU_DELVO_LOG_DIR", "${ZU_TEST_TMPDIR}/x", 1);
    ::setenv("ZU_DELVO_BIN_DIR", "", 1);
    EXPECT_EQ(Environment::Get()->GetPath(7), "/data/tmp/x");
    // The variable keeps its unexpanded text; only the returned path is expanded.
    EXPECT_EQ(ReadEnvironmentVariable("ZU_DELVO_LOG_DIR"), "${ZU_TEST_TMPDIR}/x");
    // An empty variable counts as unset: its default is used and written back.
    EXPECT_EQ(Environment::Get()->GetPath(2), temp.Path() / "binaries");
    EXPECT_EQ(ReadEnvironmentVariable("ZU_DELVO_BIN_DIR"), (temp.Path() / "binaries").string());
}

TEST_F(EnvironmentTest, DefaultsComeFromTheRootAsWritten)
{
    // A folder whose name holds a reference exists literally; the variables get expanded defaults.
    const fs::path literal = temp.Path() / "${ZU_TEST_PART}";
    fs::create_directory(literal);
    ::setenv("ZU_TEST_PART", "part", 1);
    ::setenv("ZU_DELVO_ROOT_DIR", literal.c_str(), 1);
    EXPECT_EQ(Environment::Get()->GetPath(0), temp.Path() / "part");
    EXPECT_EQ(Environment::Get()->GetPath(7), literal / "logs");
    EXPECT_EQ(ReadEnvironmentVariable("ZU_DELVO_LOG_DIR"), (temp.Path() / "part" / "logs").string());
}

TEST_F(EnvironmentTest, ResetPutsBackTheEnvironmentOfItsCreation)
{
    ::setenv("ZU_DELVO_ROOT_DIR", temp.Path().c_str(), 1);
    ::setenv("ZU_TEST_CHANGED", "original", 1);
    ::setenv("ZU_TEST_REMOVED", "kept", 1);
    ::setenv("ZU_TEST_EMPTY", "", 1);
    // Creating the Environment records the environment that Reset puts back, and writes the
    // default folder variables.
    Environment::Get();
    const EnvironmentMap withDefaults = CaptureEnvironment();

    ::setenv("ZU_TEST_NEW", "new", 1);
    ::setenv("ZU_TEST_CHANGED", "changed", 1);
    ::unsetenv("ZU_TEST_REMOVED");
    ::unsetenv("ZU_TEST_EMPTY");
    Environment::Reset();

    // The added variable is gone, the changed and removed ones come back, and the empty one
    // returns as set but empty.
    EXPECT_EQ(std::getenv("ZU_TEST_NEW"), nullptr);
    EXPECT_EQ(ReadEnvironmentVariable("ZU_TEST_CHANGED"), "original");
    EXPECT_EQ(ReadEnvironmentVariable("ZU_TEST_REMOVED"), "kept");
    ASSERT_NE(std::getenv("ZU_TEST_EMPTY"), nullptr);
    EXPECT_EQ(std::getenv("ZU_DELVO_LOG_DIR"), nullptr);
    // The defaults written at creation are removed again, so the environment differs from the one
    // captured after Get.
    EXPECT_NE(CaptureEnvironment(), withDefaults);
}

TEST(EnvironmentSnapshot, RestoresExactlyAndOnlyOnce)
{
    EnvironmentSnapshot outer;
    ::setenv("ZU_TEST_A", "a", 1);
    const EnvironmentMap before = CaptureEnvironment();
    std::optional<EnvironmentSnapshot> inner(std::in_place);
    ::setenv("ZU_TEST_A", "b", 1);
    ::setenv("ZU_TEST_B", "b", 1);
    EnvironmentSnapshot moved(std::move(*inner));
    inner.reset(); // moved from: restores nothing
    EXPECT_EQ(ReadEnvironmentVariable("ZU_TEST_A"), "b");
    {
        // sink restores the state from inner's creation when it leaves this block; outer restores
        // the rest at the end of the test.
        EnvironmentSnapshot sink(std::move(moved));
    }
    EXPECT_EQ(CaptureEnvironment(), before);
}

TEST(EnvironmentVariables, WritesAndRemovesOnlyValidNames)
{
    EnvironmentSnapshot saved;
    EXPECT_FALSE(WriteEnvironmentVariable("", "x", true));
    EXPECT_FALSE(WriteEnvironmentVariable("A=B", "x", true));
    EXPECT_FALSE(RemoveEnvironmentVariable(""));
    EXPECT_FALSE(RemoveEnvironmentVariable("A=B"));

    EXPECT_TRUE(WriteEnvironmentVariable("ZU_TEST_W", "first", false));
    // With overwrite false the existing value stays, yet the call still reports success.
    EXPECT_TRUE(WriteEnvironmentVariable("ZU_TEST_W", "second", false));
    EXPECT_EQ(ReadEnvironmentVariable("ZU_TEST_W"), "first");
    EXPECT_TRUE(WriteEnvironmentVariable("ZU_TEST_W", "", true));
    EXPECT_EQ(CaptureEnvironment().at("ZU_TEST_W"), "");
    // One invalid name makes the call return false, but the valid names after it are still
    // written.
    EXPECT_FALSE(WriteEnvironmentVariables({{"ZU_TEST_X", "x"}, {"A=B", "y"}, {"ZU_TEST_Y", "y"}}, true));
    EXPECT_EQ(ReadEnvironmentVariable("ZU_TEST_Y"), "y");
    EXPECT_TRUE(RemoveEnvironmentVariable("ZU_TEST_W"));
    EXPECT_EQ(CaptureEnvironment().count("ZU_TEST_W"), 0u);
    EXPECT_EQ(ReadEnvironmentVariable("zu_test_x"), "") << "names are case-sensitive";
}

TEST(EnvironmentVariables, ClearRemovesEverything)
{
    EnvironmentSnapshot saved;
    ::setenv("ZU_TEST_A", "a", 1);
    ClearEnvironment();
    EXPECT_TRUE(CaptureEnvironment().empty());
}

TEST(BuildConfiguration, HoldsOneValueForEachOfItsSettings)
{
    const BuildConfiguration& configuration = GetBuildConfiguration();
    // Nineteen settings, each holding exactly one value.
    EXPECT_EQ(configuration.size(), 19u);
    for (const auto& [name, values] : configuration)
    {
        EXPECT_EQ(values.size(), 1u) << name;
    }
    EXPECT_EQ(configuration.at("DEFAULT_PYTHON_VERSION"),
              std::vector<std::string>{ZU_EXPECTED_PYTHON_VERSION});
    EXPECT_EQ(configuration.at("BUILD_OS"), std::vector<std::string>{"LINUX"});
}

} // namespace
} // namespace zu::utility
