/*
 * Tests AsyncMessageHandler, which passes records to an inner MessageHandler on its own worker
 * thread. Create refuses a null inner handler without starting a thread. Records from many threads
 * arrive exactly once and in each thread's order. Destruction drains the queue whether the worker
 * is busy or asleep. A throwing inner handler loses only that one record. Status texts come back
 * as an error on the calling thread's current handler, and the worker thread carries a cut name.
 * Helper handlers wrap a shared RecordingHandler so results are read after the async handler is
 * gone.
 */
#include "log/AsyncMessageHandler.h"
#include "log/Log.h"

#include "zu/testing/RecordingHandler.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zu::log
{
namespace
{

using namespace std::chrono_literals;
using Record = testing::CapturedLog;
using testing::RecordingHandler;

// Each entry of /proc/self/task is one thread of the process, so this works only on Linux.
std::size_t ThreadCountOfProcess()
{
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// Waits (bounded) until the recorder holds `count` records.
bool WaitForCount(const RecordingHandler& recorder, std::size_t count)
{
    // The 30 s bound turns a lost record into a failure instead of a hang; the recorder is polled
    // every 1 ms.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (recorder.Count() < count)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Holds up the worker on every record, so a long queue builds up.
class SlowHandler final : public MessageHandler
{
public:
    // With a 200 µs sleep per record, 200 records take at least 40 ms, so destruction comes while
    // the queue still holds records.
    explicit SlowHandler(std::shared_ptr<RecordingHandler> recorder) : recorder_(std::move(recorder)) {}
    void Handle(Level level, std::string_view context, std::string_view message) override
    {
        std::this_thread::sleep_for(200us);
        recorder_->Handle(level, context, message);
    }
    virtual ~SlowHandler() = default;

private:
    std::shared_ptr<RecordingHandler> recorder_;
};

class ThrowingOnMessageHandler final : public MessageHandler
{
public:
    ThrowingOnMessageHandler(std::shared_ptr<RecordingHandler> recorder, std::string refused)
        : recorder_(std::move(recorder)), refused_(std::move(refused))
    {
    }
    void Handle(Level level, std::string_view context, std::string_view message) override
    {
        // Only this exact message text throws; every other message is forwarded.
        if (message == refused_)
        {
            throw std::runtime_error("refused");
        }
        recorder_->Handle(level, context, message);
    }
    virtual ~ThrowingOnMessageHandler() = default;

private:
    std::shared_ptr<RecordingHandler> recorder_;
    std::string refused_;
};

class ThreadNameHandler final : public MessageHandler
{
public:
    void Handle(Level, std::string_view, std::string_view) override
    {
        // Linux limits thread names to 16 bytes including the NUL, so 32 bytes always holds the
        // name.
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        // Handle runs on the worker while Names is read from the test thread, so both take the
        // mutex.
        const std::lock_guard lock(mutex_);
        names_.emplace_back(name);
    }
    std::vector<std::string> Names() const
    {
        const std::lock_guard lock(mutex_);
        return names_;
    }
    virtual ~ThreadNameHandler() = default;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
};

TEST(AsyncMessageHandler, IsNotMadeWithoutInnerAndStartsNoThread)
{
    const std::size_t before = ThreadCountOfProcess();
    // A null inner handler yields null, and the thread count is unchanged.
    EXPECT_EQ(AsyncMessageHandler::Create(nullptr), nullptr);
    EXPECT_EQ(ThreadCountOfProcess(), before);
}

TEST(AsyncMessageHandler, DeliversEveryRecordOnceInEachThreadsOrder)
{
    constexpr int ThreadCount = 8;
    constexpr int RecordsPerThread = 10000;
    auto recorder = std::make_shared<RecordingHandler>();
    {
        auto handler = AsyncMessageHandler::Create(recorder);
        ASSERT_NE(handler, nullptr);
        std::vector<std::thread> threads;
        for (int t = 0; t < ThreadCount; ++t)
        {
            threads.emplace_back(
                [&handler, t]
                {
                    const std::string context = std::to_string(t);
                    for (int i = 0; i < RecordsPerThread; ++i)
                    {
                        // The context carries the thread index and the message a running number,
                        // so order can be checked per thread.
                        handler->Handle(Level::Info, context, std::to_string(i));
                    }
                });
        }
        for (auto& thread : threads)
        {
            thread.join();
        }
        // Waits for the worker without relying on the drain at destruction.
        ASSERT_TRUE(WaitForCount(*recorder, ThreadCount * RecordsPerThread));
    }
    // operator[] starts each context at 0, and the next expected number must match. A skipped,
    // repeated or reordered record stops the test at the ASSERT.
    std::map<std::string, int> nextOfThread;
    for (const Record& record : recorder->Records())
    {
        int& next = nextOfThread[record.context];
        ASSERT_EQ(record.message, std::to_string(next)) << "thread " << record.context;
        ++next;
    }
    ASSERT_EQ(nextOfThread.size(), static_cast<std::size_t>(ThreadCount));
    for (const auto& [context, count] : nextOfThread)
    {
        EXPECT_EQ(count, RecordsPerThread) << "thread " << context;
    }
}

TEST(AsyncMessageHandler, WritesTheWholeQueueWhenDestroyedDuringASlowDrain)
{
    constexpr std::size_t Count = 200;
    auto recorder = std::make_shared<RecordingHandler>();
    {
        auto handler = AsyncMessageHandler::Create(std::make_shared<SlowHandler>(recorder));
        ASSERT_NE(handler, nullptr);
        for (std::size_t i = 0; i < Count; ++i)
        {
            handler->Handle(Level::Info, "C", std::to_string(i));
        }
    }
    // The handler was destroyed without waiting, so seeing all 200 records shows the destructor
    // drained the queue.
    EXPECT_EQ(recorder->Count(), Count);
}

TEST(AsyncMessageHandler, WritesRecordsPushedToASleepingWorkerWhenDestroyed)
{
    constexpr std::size_t Count = 100;
    auto recorder = std::make_shared<RecordingHandler>();
    {
        auto handler = AsyncMessageHandler::Create(recorder);
        ASSERT_NE(handler, nullptr);
        handler->Handle(Level::Info, "C", "first");
        ASSERT_TRUE(WaitForCount(*recorder, 1));
        // The pause lets the worker finish "first" and wait again. The 100 records pushed next,
        // followed at once by destruction, must wake it: 101 in total.
        std::this_thread::sleep_for(20ms); // the worker has gone back to sleep
        for (std::size_t i = 0; i < Count; ++i)
        {
            handler->Handle(Level::Info, "C", std::to_string(i));
        }
    }
    EXPECT_EQ(recorder->Count(), Count + 1);
}

TEST(AsyncMessageHandler, KeepsDeliveringAfterTheInnerHandlerThrows)
{
    auto recorder = std::make_shared<RecordingHandler>();
    {
        // Refuses "3": six pushed, five recorded. "after" then shows the worker still runs.
        auto handler = AsyncMessageHandler::Create(std::make_shared<ThrowingOnMessageHandler>(recorder, "3"));
        ASSERT_NE(handler, nullptr);
        for (int i = 0; i < 6; ++i)
        {
            handler->Handle(Level::Info, "C", std::to_string(i));
        }
        ASSERT_TRUE(WaitForCount(*recorder, 5));
        handler->Handle(Level::Info, "C", "after");
        ASSERT_TRUE(WaitForCount(*recorder, 6));
    }
    std::vector<std::string> messages;
    for (const Record& record : recorder->Records())
    {
        messages.push_back(record.message);
    }
    // Only "3" is missing and the rest keep their order.
    EXPECT_EQ(messages, (std::vector<std::string>{"0", "1", "2", "4", "5", "after"}));
}

TEST(AsyncMessageHandler, ReportsStatusTextsAsUnsupportedOnTheCallingThread)
{
    auto inner = std::make_shared<RecordingHandler>();
    auto current = std::make_shared<RecordingHandler>();
    // With `current` installed by the guard, the status becomes one error record there, while
    // inner gets neither a status nor a record.
    ScopedMessageHandler guard(current);
    {
        auto handler = AsyncMessageHandler::Create(inner);
        ASSERT_NE(handler, nullptr);
        handler->HandleStatus("status");
    }
    EXPECT_TRUE(inner->Statuses().empty());
    EXPECT_EQ(inner->Count(), 0u);
    EXPECT_EQ(current->Records(),
              (std::vector<Record>{{Level::Error, "MessageHandler",
                                    "Received a status update but it is not currently supported"}}));
}

TEST(AsyncMessageHandler, WorkerThreadCarriesTheCutName)
{
    auto names = std::make_shared<ThreadNameHandler>();
    {
        auto handler = AsyncMessageHandler::Create(names);
        ASSERT_NE(handler, nullptr);
        handler->Handle(Level::Info, "C", "M");
    }
    // One record gives one name. The expected name is 15 characters, "AsyncMessageHan", which fits
    // the 16-byte Linux limit.
    EXPECT_EQ(names->Names(), std::vector<std::string>{"AsyncMessageHan"});
}

} // namespace
} // namespace zu::log
