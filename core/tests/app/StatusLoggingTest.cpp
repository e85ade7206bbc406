/*
 * Tests for status logging. A callback made by CreateLoggingCallback writes a status value at
 * debug level to the handler it was given, with the local time as context. CreateStatusMonitor
 * subscribes the "harrowen" and "restAPI" groups only when an enabled output logs at debug. When a
 * log file is enabled, that file receives each group value once, at subscription. FormatStatusTime
 * is checked against std::put_time with the same format.
 */
#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"

#include "app/StatusLogging.h"
#include "app/StatusValues.h"
#include "utility/Environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zu::dlvo::app
{
namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using zu::testing::LogCapture;
using zu::testing::RecordingHandler;

// Day.month.year-hour:minute:second, two digits each except a four-digit year, as FormatStatusTime
// writes.
constexpr const char* kLocalTimePattern =
    "[0-9][0-9]\\.[0-9][0-9]\\.[0-9][0-9][0-9][0-9]-[0-9][0-9]:[0-9][0-9]:[0-9][0-9]";

// A kind of status value and the message the logging callback is expected to write for it.
struct CallbackCase
{
    const char* name;
    std::function<utility::OwnedPtr<containers::ISharedTypelessObject>()> makeValue;
    const char* message;
};

TEST(StatusLoggingTest, CallbackLogsTheValueThroughItsOwnHandlerOnly)
{
    // Numbers and text appear in their text form after "topic: ". A compound group and a process
    // state both come out as "Unknown".
    const std::vector<CallbackCase> cases{
        {"number", [] { return MakeUInt64Status(42); }, "harrowen/bandwidth: 42"},
        {"text", [] { return MakeTextStatus("B"); }, "harrowen/bandwidth: B"},
        {"group", [] { return MakeCompoundStatus(CreateDefaultStatus()); }, "harrowen/bandwidth: Unknown"},
        {"process state", [] { return MakeProcessStateStatus(ProcessState::Idle); },
         "harrowen/bandwidth: Unknown"},
    };
    for (const CallbackCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // A fresh handler per case keeps records of earlier cases out of the count.
        const auto handler = std::make_shared<RecordingHandler>();
        const StatusMonitor::Callback callback = CreateLoggingCallback(handler, "harrowen/bandwidth");
        // The capture is installed after the callback is made. The callback must still write to
        // its own handler and not to whichever one is current.
        const LogCapture outer;

        EXPECT_TRUE(callback(*testCase.makeValue()));
        // Logging right after the callback shows where output goes once it returns. Only this line
        // may reach the outer capture, so the callback's record went solely to its handler.
        log::Log(log::Level::Info, "after", "the outer handler is current again");

        const std::vector<zu::testing::CapturedLog> records = handler->Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, log::Level::Debug);
        // The record's context is the local time at which the callback ran.
        EXPECT_THAT(records[0].context, MatchesRegex(kLocalTimePattern));
        EXPECT_EQ(records[0].message, testCase.message);
        EXPECT_THAT(outer.Lines(), ElementsAre("INFO : after : the outer handler is current again"));
    }
}

TEST(StatusLoggingTest, LocalTimeIsDayMonthYearAndClockTime)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(::localtime_r(&now, &local), nullptr);
    std::ostringstream expected;
    expected << std::put_time(&local, "%d.%m.%Y-%H:%M:%S");
    EXPECT_EQ(FormatStatusTime(now), expected.str());
    EXPECT_THAT(FormatStatusTime(now), MatchesRegex(kLocalTimePattern));
}

// File and console output settings, and whether the two groups should then be subscribed.
struct SinkCase
{
    const char* name;
    LogSinkSettings file;
    LogSinkSettings console;
    bool subscribes;
};

TEST(StatusLoggingTest, SubscribesTheGroupsOnlyWhenAnOutputLogsDebug)
{
    // The first field of LogSinkSettings decides whether an output is used. Two disabled outputs
    // at Debug subscribe nothing, and neither do enabled outputs at Info and Warning. One enabled
    // console at Debug is enough.
    const std::vector<SinkCase> cases{
        {"file info, console warning",
         {true, true, log::Level::Info},
         {true, true, log::Level::Warning},
         false},
        {"file debug but disabled",
         {false, true, log::Level::Debug},
         {false, true, log::Level::Debug},
         false},
        {"console debug", {false, true, log::Level::Info}, {true, true, log::Level::Debug}, true},
    };
    for (const SinkCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        const auto monitor = StatusMonitor::Create();
        LogSettings settings;
        settings.file = testCase.file;
        settings.console = testCase.console;

        // The returned map is keyed by group name, and it is empty when nothing is subscribed.
        const StatusObservers observers = CreateStatusMonitor(settings, monitor);

        if (!testCase.subscribes)
        {
            EXPECT_THAT(observers, IsEmpty());
            continue;
        }
        // Exactly two observers, each under its group name, still attached, and reporting that
        // name as its key.
        ASSERT_EQ(observers.size(), 2u);
        for (const char* group : {"harrowen", "restAPI"})
        {
            ASSERT_EQ(observers.count(group), 1u) << group;
            EXPECT_TRUE(monitor->IsAttached(*observers.at(group))) << group;
            EXPECT_EQ(observers.at(group)->GetKey(), group);
        }
    }
}

TEST(StatusLoggingTest, LogFileReceivesWholeGroupChangesOnly)
{
    const zu::testing::TemporaryFolder root;
    // Points the installation root at the temporary folder, so the log folder is created inside
    // it.
    const zu::testing::ScopedInstallationRoot installation(root.Path());
    const LogCapture quiet;
    // Starting from the default status means both groups already exist when they are subscribed.
    const auto monitor = StatusMonitor::Create(CreateDefaultStatus());
    LogSettings settings;
    settings.file = {true, true, log::Level::Debug};

    std::filesystem::path folder;
    {
        // The observers live only in this block, so the change made after it happens with no
        // subscription left.
        const StatusObservers observers = CreateStatusMonitor(settings, monitor);
        ASSERT_EQ(observers.size(), 2u);
        // A change below a group succeeds, but the test shows it is not delivered to the group's
        // observer.
        ASSERT_TRUE(monitor->SetValue("harrowen/bandwidth", MakeUInt64Status(5).get()));
        // "restAPI" already holds a group, so setting it to text is a change of type and is
        // refused.
        ASSERT_FALSE(monitor->SetValue("restAPI", MakeTextStatus("x").get()));
        folder = utility::Environment::Get()->GetPath(7) / kStatusLoggingName;
    }
    // Made after the observers are destroyed, so it must not reach the file.
    ASSERT_TRUE(monitor->SetValue("harrowen/bandwidth", MakeUInt64Status(6).get()));

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        files.push_back(entry.path());
    }
    // Exactly one log file is written for the session.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".log");
    std::ifstream file(files[0]);
    std::vector<std::string> messages;
    for (std::string line; std::getline(file, line);)
    {
        // Keeps the text after the last " : ", the message itself, so the timestamped context does
        // not affect the comparison.
        messages.push_back(line.substr(line.rfind(" : ") + 3));
    }
    // Each group is delivered once at subscription; neither the change below a group nor the changes
    // after the observers were let go reach the file.
    EXPECT_THAT(messages, ElementsAre("harrowen: Unknown", "restAPI: Unknown"));
}
} // namespace
} // namespace zu::dlvo::app
