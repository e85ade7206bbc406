/*
 * Tests that a handler stack belongs to one thread and that a thread's stack releases its handlers
 * when the thread ends. They also test that the default handler can be replaced while other
 * threads log, without losing any record.
 */
#include "log/Log.h"

#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/RecordingHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace zu::log
{
namespace
{

using DefaultHandlerGuard = testing::DefaultHandlerScope;
using Record = testing::CapturedLog;
using testing::RecordingHandler;

TEST(HandlerStack, AHandlerPushedOnOneThreadDoesNotSeeAnotherThreadsRecords)
{
    auto fallback = std::make_shared<RecordingHandler>();
    auto mine = std::make_shared<RecordingHandler>();
    DefaultHandlerGuard defaultGuard(fallback);
    ScopedMessageHandler guard(mine);

    // The new thread has an empty stack, so its record goes to the default rather than to the
    // handler pushed here.
    std::thread other([] { Log(Level::Info, "other", "M"); });
    other.join();
    Log(Level::Info, "mine", "M");

    EXPECT_EQ(mine->Records(), (std::vector<Record>{{Level::Info, "mine", "M"}}));
    EXPECT_EQ(fallback->Records(), (std::vector<Record>{{Level::Info, "other", "M"}}));
}

TEST(HandlerStack, AThreadsHandlersAreReleasedWhenItEnds)
{
    auto handler = std::make_shared<RecordingHandler>();
    // Only the weak pointer stays here, because the handler moves into the lambda and then onto
    // the worker's stack.
    std::weak_ptr<RecordingHandler> watched = handler;
    std::thread worker(
        [moved = std::move(handler)]() mutable
        {
            // Left on the stack when the thread ends.
            GetThreadHandlerStack().push_back(std::move(moved));
            // Routes through the pushed handler while it sits on the worker's stack.
            Log(Level::Info, "C", "M");
        });
    worker.join();
    // Expiry shows the worker's stack dropped the last owning pointer when the thread ended.
    EXPECT_TRUE(watched.expired());
}

TEST(DefaultHandler, CanBeReplacedWhileManyThreadsLog)
{
    constexpr int ThreadCount = 8;
    constexpr int RecordsPerThread = 2000;
    const std::vector<std::shared_ptr<RecordingHandler>> recorders{std::make_shared<RecordingHandler>(),
                                                                   std::make_shared<RecordingHandler>(),
                                                                   std::make_shared<RecordingHandler>()};
    DefaultHandlerGuard guard(recorders[0]);

    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t)
    {
        threads.emplace_back(
            [&finished]
            {
                for (int i = 0; i < RecordsPerThread; ++i)
                {
                    Log(Level::Info, "C", "M");
                }
                ++finished;
            });
    }
    // The swaps cycle through recorders 0, 1, 2, 0 and so on until every thread has finished, so
    // replacements overlap the logging.
    for (std::size_t swap = 0; finished < ThreadCount; ++swap)
    {
        SetDefaultMessageHandler(recorders[swap % recorders.size()]);
        std::this_thread::yield();
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    std::size_t total = 0;
    for (const auto& recorder : recorders)
    {
        total += recorder->Count();
    }
    // The counts must add up to 8 threads times 2000 records, 16000 in total, with none lost
    // during a swap.
    EXPECT_EQ(total, static_cast<std::size_t>(ThreadCount * RecordsPerThread));
}

} // namespace
} // namespace zu::log
