/*
 * Exercises the error reporters: the default reporter, named message reporters, list reporters,
 * and the per-thread stack that ScopedErrorReporter pushes onto and pops from. It also covers how
 * a list timestamps, orders, trims and empties its entries. The fixture routes log output into a
 * RecordingHandler for each test, so a test can check both what a reporter keeps and what it logs.
 * A list created with a name logs every report under that name; one created without a name only
 * stores its reports.
 */
#include "zu/testing/RecordingHandler.h"

#include "error/ErrorReporters.h"
#include "error/Report.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace zu::error;
using zu::testing::RecordingHandler;

class ReporterTest : public testing::Test
{
protected:
    std::shared_ptr<RecordingHandler> recorder = std::make_shared<RecordingHandler>();
    // Installed for the life of each test, so log lines from every reporter land in recorder and
    // not in the default handler.
    zu::log::ScopedMessageHandler logToRecorder{recorder};
};

// A clock that never moves.
int64_t FixedClock()
{
    return 1000;
}

std::vector<std::string> Messages(const ErrorListReporter& reporter)
{
    std::vector<std::string> messages;
    for (const auto& [key, entry] : reporter.GetErrors())
    {
        messages.push_back(entry.message.value_or("<none>"));
    }
    return messages;
}

TEST_F(ReporterTest, TheDefaultReporterLogsUnderItsName)
{
    Report(Error(3, GenericCategory, "bad"));
    const auto records = recorder->Records();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(zu::log::Level::Error, records[0].level);
    EXPECT_EQ("DefaultErrorReporter", records[0].context);
    EXPECT_EQ("code 3, Generic category, \"bad\"", records[0].message);
}

TEST_F(ReporterTest, OnlyDefaultSuccessIsDropped)
{
    auto list = ErrorListReporter::Create("List");
    ScopedErrorReporter scope(list);
    // Only value 0 in DefaultCategory counts as success and is dropped before it is stored or
    // logged; value 0 in any other category is a real report, hence two entries and two log lines.
    Report(Error(0, DefaultCategory, "anything"));
    EXPECT_FALSE(list->HasErrors());
    EXPECT_TRUE(recorder->Records().empty());
    Report(Error(0, GenericCategory));
    Report(Error(0, FileUtilitiesCategory));
    EXPECT_EQ(2u, list->GetErrorCount());
    EXPECT_EQ(2u, recorder->Records().size());
}

TEST_F(ReporterTest, AMessageReporterLogsUnderItsOwnName)
{
    auto reporter = std::make_shared<ErrorMessageReporter>("Exporter");
    ScopedErrorReporter scope(reporter);
    EXPECT_EQ(reporter, GetErrorReporter());
    Report(Error(2, FileUtilitiesCategory, "x"));
    const auto records = recorder->Records();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("Exporter", records[0].context);
    EXPECT_EQ("code 2, FileSystem category, \"x\"", records[0].message);
}

TEST_F(ReporterTest, ScopesNestAndANullScopeDoesNothing)
{
    auto outer = ErrorListReporter::Create();
    auto inner = ErrorListReporter::Create();
    {
        ScopedErrorReporter outerScope(outer);
        {
            ScopedErrorReporter innerScope(inner);
            // A null reporter pushes nothing, so inner stays current and the end of this scope
            // leaves the stack as it was.
            ScopedErrorReporter nothing(nullptr);
            EXPECT_EQ(inner, GetErrorReporter());
            Report(Error(1, GenericCategory, "inner"));
        }
        EXPECT_EQ(outer, GetErrorReporter());
        Report(Error(1, GenericCategory, "outer"));
    }
    EXPECT_EQ(GetDefaultErrorReporter(), GetErrorReporter());
    EXPECT_EQ(std::vector<std::string>{"inner"}, Messages(*inner));
    EXPECT_EQ(std::vector<std::string>{"outer"}, Messages(*outer));
}

TEST_F(ReporterTest, OnlyTheOutermostScopeEmptiesTheList)
{
    auto list = ErrorListReporter::Create();
    {
        ScopedErrorReporter operation(list);
        Report(Error(1, GenericCategory, "first"));
        {
            ScopedErrorReporter nested(list);
            Report(Error(1, GenericCategory, "second"));
        }
        EXPECT_EQ(2u, list->GetErrorCount());
    }
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), Messages(*list));
    // The nested scope over an already open list left its entries alone; only opening the next
    // outermost scope empties the list, which is why both messages survived the first block.
    ScopedErrorReporter nextOperation(list);
    EXPECT_FALSE(list->HasErrors());
}

TEST_F(ReporterTest, KeepsTheTwentyNewestAndLogsThemAll)
{
    auto list = ErrorListReporter::Create("DelvoAPI");
    ScopedErrorReporter scope(list);
    // The default capacity is 20: reports 0 to 4 are pushed out, so the oldest kept message is 5
    // and the newest is 24, while all 25 still reach the log.
    for (int i = 0; i < 25; ++i)
    {
        Report(Error(i + 1, GenericCategory, std::to_string(i)));
    }
    ASSERT_EQ(20u, list->GetErrorCount());
    EXPECT_EQ("5", list->GetOldestError().message);
    EXPECT_EQ("24", list->GetLatestError().message);
    EXPECT_EQ(25u, recorder->Records().size());
    EXPECT_EQ("DelvoAPI", recorder->Records().front().context);
}

TEST_F(ReporterTest, ReportsInOneClockStepAreAllKeptInOrder)
{
    auto list = ErrorListReporter::Create();
    // Every report gets the same clock value of 1000, yet none replaces another and iteration
    // keeps arrival order.
    list->SetClock(FixedClock);
    for (const char* message : {"a", "b", "c"})
    {
        list->Report(Error(1, GenericCategory, message));
    }
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Messages(*list));
}

TEST_F(ReporterTest, AClockSteppingBackKeepsTheOrder)
{
    auto list = ErrorListReporter::Create();
    int64_t now = 5000;
    // Successive reports read 4000, 3000 and 2000 from this clock; the entries still keep report
    // order, so a clock going backwards does not reorder the list.
    list->SetClock([&now] { return now -= 1000; });
    for (const char* message : {"a", "b", "c"})
    {
        list->Report(Error(1, GenericCategory, message));
    }
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Messages(*list));
    EXPECT_EQ("c", list->GetLatestError().message);
}

TEST_F(ReporterTest, TimeStampsAreNanosecondsOfTheSystemClock)
{
    auto list = ErrorListReporter::Create();
    const auto before = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    list->Report(Error(1, GenericCategory));
    const int64_t key = list->GetErrors().begin()->first;
    EXPECT_GE(key, before);
    // The first key lies at or after the time read before the report and within a minute of it,
    // which ties the key to nanoseconds since the system clock's epoch.
    EXPECT_LT(key - before, int64_t{60} * 1000 * 1000 * 1000);
}

TEST_F(ReporterTest, AnEmptyListGivesADefaultRecord)
{
    auto list = ErrorListReporter::Create();
    // On an empty list both accessors give a default Error with a null context instead of failing.
    for (const ReportedError& error : {list->GetLatestError(), list->GetOldestError()})
    {
        EXPECT_EQ(Error(), static_cast<const Error&>(error));
        EXPECT_EQ(nullptr, error.context);
    }
}

TEST_F(ReporterTest, CapacityCanShrinkAndClearEmpties)
{
    auto list = ErrorListReporter::Create();
    for (const char* message : {"a", "b", "c"})
    {
        list->Report(Error(1, GenericCategory, message));
    }
    // Shrinking to 2 drops the oldest entry, a, and a capacity of 0 empties the list.
    list->SetMaxErrors(2);
    EXPECT_EQ((std::vector<std::string>{"b", "c"}), Messages(*list));
    list->SetMaxErrors(0);
    EXPECT_FALSE(list->HasErrors());
    list->SetMaxErrors(20);
    list->Report(Error(1, GenericCategory));
    list->Clear();
    EXPECT_EQ(0u, list->GetErrorCount());
}

TEST_F(ReporterTest, AListWithoutNameLogsNothing)
{
    auto list = ErrorListReporter::Create();
    list->Report(Error(1, GenericCategory));
    EXPECT_TRUE(recorder->Records().empty());
}

TEST_F(ReporterTest, TheDefaultReporterCanBeReplaced)
{
    const auto original = GetDefaultErrorReporter();
    auto list = ErrorListReporter::Create();
    SetDefaultErrorReporter(list);
    Report(Error(1, GenericCategory));
    // A null default is ignored, so the list stays the default. Restoring the original matters
    // because the default reporter is not tied to any scope and outlives this test.
    SetDefaultErrorReporter(nullptr);
    EXPECT_EQ(list, GetDefaultErrorReporter());
    SetDefaultErrorReporter(original);
    EXPECT_EQ(1u, list->GetErrorCount());
}

} // namespace
