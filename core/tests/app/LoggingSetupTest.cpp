/*
 * Checks how CreateMessageHandler and InitializeLogging build logging from sink settings. With a
 * file sink, the handler writes one time-named file under logs/Delvo below the installation root,
 * filtered by level. A folder that cannot be created, a file that cannot be opened, or no root at
 * all costs only the file, and a file level of Off yields no handler. The fixture gives each test
 * a fresh root and restores the default handler, so InitializeLogging cannot leak into later
 * tests.
 */
#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/UnprivilegedFileAccess.h"

#include "app/LoggingSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include <unistd.h>

namespace zu::dlvo::app
{
namespace
{
using namespace testing;

// A sink whose first field is false, used for every sink a test does not look at.
const LogSinkSettings kDisabled{false, true, log::Level::Warning};
const LogServerEndpoint kEndpoint{"127.0.0.1", 4000, 1};

LogSinkSettings FileAt(log::Level level)
{
    return {true, true, level};
}

class LoggingSetup : public ::testing::Test
{
protected:
    std::filesystem::path LogFolder() const { return root_.Path() / "logs" / "Delvo"; }

    // Declared before installation_, whose initialiser reads root_.Path(); members are built in
    // declaration order.
    TemporaryFolder root_;
    ScopedInstallationRoot installation_{root_.Path()};
    DefaultHandlerScope defaultHandler_;
};

TEST_F(LoggingSetup, FileOutputWritesOneTimeNamedFileAtItsLevel)
{
    const LogCapture log;
    const auto handler =
        CreateMessageHandler("Delvo", FileAt(log::Level::Info), kDisabled, kDisabled, kEndpoint);
    ASSERT_NE(handler, nullptr);
    const std::vector<std::filesystem::path> files = FilesIn(LogFolder());
    ASSERT_EQ(files.size(), 1u);
    // The file is named for its creation time, as year-month-day-hour-minute-second.
    EXPECT_TRUE(
        std::regex_match(files[0].filename().string(), std::regex(R"(\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.log)")))
        << files[0];
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"INFO : Delvo Logging : Logs will be written to: " +
                                                     files[0].string()}));

    // Debug is below the Info level and is dropped, and the status text does not reach the file,
    // so only the Info and Error lines remain.
    handler->Handle(log::Level::Debug, "test", "hidden");
    handler->Handle(log::Level::Info, "test", "shown");
    handler->Handle(log::Level::Error, "test", "also shown");
    handler->HandleStatus("status");
    EXPECT_EQ(ReadLines(files[0]),
              (std::vector<std::string>{"INFO : test : shown", "ERROR : test : also shown"}));
}

TEST_F(LoggingSetup, AnUncreatableFolderCostsOnlyTheFile)
{
    // The read-only folder test only means something when UnprivilegedFileAccess holds; otherwise
    // the test skips with the reason it gives.
    const zu::testing::UnprivilegedFileAccess unprivileged(root_.Path());
    if (!unprivileged.Holds())
    {
        GTEST_SKIP() << unprivileged.Reason();
    }
    std::filesystem::create_directories(root_.Path() / "logs");
    // Read and search rights without write leave logs unable to take a new Delvo folder.
    std::filesystem::permissions(root_.Path() / "logs",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const LogCapture log;
    const LogSinkSettings console{true, true, log::Level::Warning};
    // With the console sink on, the handler is still created; the only costs are the warning and
    // the missing file.
    EXPECT_NE(CreateMessageHandler("Delvo", FileAt(log::Level::Info), console, kDisabled, kEndpoint),
              nullptr);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "WARNING : Delvo Logging : Could not create Log output directory on disk, path is "
                  "invalid: " +
                  LogFolder().string() + ". Logs will not be written to disk!"}));
    EXPECT_FALSE(std::filesystem::exists(LogFolder()));
}

TEST_F(LoggingSetup, AFileThatDoesNotOpenKeepsThePreviousDefault)
{
    std::filesystem::create_directories(LogFolder().parent_path());
    // A plain file sits where the log folder should be, so the file sink cannot open its log file.
    std::ofstream(LogFolder()) << "not a folder";
    const auto previous = log::GetDefaultMessageHandler();
    InitializeLogging("Delvo", FileAt(log::Level::Info), kDisabled, kDisabled, kEndpoint);
    // The failed setup leaves in place the default handler that was installed before.
    EXPECT_EQ(log::GetDefaultMessageHandler(), previous);
}

TEST_F(LoggingSetup, AFileLevelOfOffInstallsNothing)
{
    const auto previous = log::GetDefaultMessageHandler();
    // Level Off on the only enabled sink gives no handler through both overloads, and the default
    // handler stays.
    EXPECT_EQ(CreateMessageHandler("Delvo", FileAt(log::Level::Off), kDisabled, kDisabled, kEndpoint),
              nullptr);
    InitializeLogging("Delvo", LogSettings{FileAt(log::Level::Off), kDisabled, kDisabled, kEndpoint});
    EXPECT_EQ(log::GetDefaultMessageHandler(), previous);
}

TEST_F(LoggingSetup, NoOutputEnabledInstallsASilentHandler)
{
    const auto previous = log::GetDefaultMessageHandler();
    // Unlike Off, disabling every sink still installs a new handler, which accepts records but
    // creates no logs folder.
    InitializeLogging("Delvo", kDisabled, kDisabled, kDisabled, kEndpoint);
    const auto installed = log::GetDefaultMessageHandler();
    EXPECT_NE(installed, previous);
    installed->Handle(log::Level::Error, "test", "nowhere");
    EXPECT_FALSE(std::filesystem::exists(root_.Path() / "logs"));
}

TEST(LoggingSetupWithoutRoot, WritesNoFileBelowTheWorkingFolder)
{
    TemporaryFolder cwd;
    const ScopedInstallationRoot installation(std::nullopt);
    const DefaultHandlerScope defaultHandler;
    const std::filesystem::path previousCwd = std::filesystem::current_path();
    // The working folder is an empty temporary one, so any fallback to a relative log path would
    // leave files there to detect.
    std::filesystem::current_path(cwd.Path());
    const LogCapture log;
    const auto handler =
        CreateMessageHandler("Delvo", FileAt(log::Level::Info), kDisabled, kDisabled, kEndpoint);
    // Restored before any check, so the process never stays inside the folder that the
    // TemporaryFolder removes at scope end.
    std::filesystem::current_path(previousCwd);
    EXPECT_NE(handler, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(cwd.Path()));
    const std::vector<std::string> lines = log.Lines();
    // The warning about the unset root must be logged exactly once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "WARNING : Delvo Logging : No Log output directory as the environment variable "
                         "\"ZU_DELVO_ROOT_DIR\" is not set. Logs will not be written to disk!"),
              1);
}

TEST(ConsoleMessageHandler, IsOnePerProcess)
{
    EXPECT_NE(GetConsoleMessageHandler(), nullptr);
    // Repeated calls return the same pointer.
    EXPECT_EQ(GetConsoleMessageHandler(), GetConsoleMessageHandler());
}
} // namespace
} // namespace zu::dlvo::app
