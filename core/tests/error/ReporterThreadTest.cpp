/*
 * Drives reporters from several threads at once. The cases are workers that push the caller's
 * list, workers that report straight to a list, a scope opened on another thread, and concurrent
 * reports against a full list. The fixture swaps the default log handler for one that drops every
 * line and restores the old one afterwards, because named lists log each report.
 */
#include "error/ErrorReporters.h"
#include "error/Report.h"
#include "log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace zu::error;

// Workers log through the default handler; keep their lines off the console.
class NullHandler final : public zu::log::MessageHandler
{
public:
    void Handle(zu::log::Level, std::string_view, std::string_view) override {}
};

class ReporterThreadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous_ = zu::log::GetDefaultMessageHandler();
        zu::log::SetDefaultMessageHandler(std::make_shared<NullHandler>());
    }
    void TearDown() override { zu::log::SetDefaultMessageHandler(previous_); }

private:
    std::shared_ptr<zu::log::MessageHandler> previous_;
};

TEST_F(ReporterThreadTest, WorkersThatPushTheCallersListLoseNoRecord)
{
    auto list = ErrorListReporter::Create("DelvoAPI");
    ScopedErrorReporter operation(list);
    Report(Error(1, GenericCategory, "caller"));
    // Worker threads start with only the default reporter on their stacks, so the caller's current
    // reporter is captured here and pushed inside each worker.
    const auto reporter = GetErrorReporter();
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
    {
        workers.emplace_back(
            [reporter, t]
            {
                ScopedErrorReporter scope(reporter);
                for (int i = 0; i < 2; ++i)
                {
                    Report(Error(1, GenericCategory, std::to_string(t) + "." + std::to_string(i)));
                }
            });
    }
    for (auto& worker : workers)
    {
        worker.join();
    }
    // The workers' scopes were nested in the caller's: the caller's record stays.
    EXPECT_EQ(17u, list->GetErrorCount());
    // Eight workers times two reports, plus the caller's record, make 17, which is below the
    // default capacity of 20; 17 distinct messages show that no record overwrote another.
    std::set<std::string> messages;
    for (const auto& [key, entry] : list->GetErrors())
    {
        messages.insert(*entry.message);
    }
    EXPECT_EQ(17u, messages.size());
}

TEST_F(ReporterThreadTest, EightThreadsOfTwoReportsGiveSixteenEntries)
{
    auto list = ErrorListReporter::Create("List");
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
    {
        workers.emplace_back(
            [&list]
            {
                for (int i = 0; i < 2; ++i)
                {
                    // No scopes are involved here; the final count of 16 shows that no concurrent
                    // report collided into another's entry.
                    list->Report(Error(1, GenericCategory));
                }
            });
    }
    for (auto& worker : workers)
    {
        worker.join();
    }
    EXPECT_EQ(16u, list->GetErrorCount());
}

TEST_F(ReporterThreadTest, AnotherThreadsScopeDoesNotClearAnOpenList)
{
    auto list = ErrorListReporter::Create();
    {
        ScopedErrorReporter first(list);
        Report(Error(1, GenericCategory, "kept"));
        // This scope opens and closes on another thread while first is still open, and the count
        // shows it did not empty the list; only the later outermost scope on this thread does.
        std::thread([&] { ScopedErrorReporter second(list); }).join();
        EXPECT_EQ(1u, list->GetErrorCount());
    }
    ScopedErrorReporter next(list);
    EXPECT_EQ(0u, list->GetErrorCount());
}

TEST_F(ReporterThreadTest, ConcurrentReportsAndTrimsKeepTheCapacity)
{
    auto list = ErrorListReporter::Create("List");
    std::barrier start(4);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
    {
        workers.emplace_back(
            [&]
            {
                ScopedErrorReporter scope(list);
                // The barrier holds every worker until all four scopes are open, so no scope opens
                // after the reports have started.
                start.arrive_and_wait();
                for (int i = 0; i < 50; ++i)
                {
                    Report(Error(1, GenericCategory));
                    (void)list->GetErrorCount();
                }
            });
    }
    for (auto& worker : workers)
    {
        worker.join();
    }
    // 4 × 50 = 200 reports go into a list with the default capacity of 20, and racing reports and
    // count reads still leave exactly 20 entries.
    EXPECT_EQ(20u, list->GetErrorCount());
}

TEST_F(ReporterThreadTest, EachThreadHasItsOwnReporterStack)
{
    auto list = ErrorListReporter::Create();
    ScopedErrorReporter scope(list);
    std::shared_ptr<ErrorReporter> seen;
    // A new thread starts with an empty stack, so it sees the default reporter and not the list
    // this thread pushed.
    std::thread([&] { seen = GetErrorReporter(); }).join();
    EXPECT_EQ(GetDefaultErrorReporter(), seen);
}

} // namespace
