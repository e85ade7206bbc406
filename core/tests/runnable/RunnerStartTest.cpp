/*
 * Tests Runner::Start and the runner's lifecycle, driving a CountingRunnable whose counters and
 * hooks show what happened on the worker thread. Each test wraps a shared runnable in a Runner,
 * then checks Start's answer, IsStarted, the runnable's IsActive and its counters. Work is fed by
 * setting pending and calling Wake. The effect is polled with Eventually because Run happens on
 * the other thread.
 */
#include "runnable/Runner.h"

#include "TestRunnables.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace zu::runnable
{
namespace
{

using testing::CountingRunnable;

TEST(RunnerStart, FailsWithoutARunnable)
{
    // With no runnable there is nothing to initialize, so Start must answer false and the runner
    // must stay unstarted.
    Runner runner(nullptr);
    EXPECT_FALSE(runner.Start());
    EXPECT_FALSE(runner.IsStarted());
}

TEST(RunnerStart, FailsASecondTimeAndLeavesTheRunningThreadAlone)
{
    auto runnable = std::make_shared<CountingRunnable>();
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    // initializations staying at 1 shows the refused second Start made no second thread. The later
    // wake shows the first thread still serves work.
    EXPECT_FALSE(runner.Start());
    EXPECT_EQ(runnable->initializations, 1);
    runnable->pending = 3;
    runner.Wake();
    // handled changes on the worker thread, so Eventually polls it for up to 30 seconds instead of
    // reading it once.
    EXPECT_TRUE(testing::Eventually([&] { return runnable->handled == 3; }));
}

TEST(RunnerStart, RunsInitializeOnTheNewThread)
{
    std::thread::id initializedOn;
    auto runnable = std::make_shared<CountingRunnable>();
    runnable->initialize = [&initializedOn]
    {
        initializedOn = std::this_thread::get_id();
        return true;
    };
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    // Start has already answered true here, so Initialize must have run to its end on another
    // thread before Start returned.
    EXPECT_NE(initializedOn, std::this_thread::get_id());
    EXPECT_TRUE(runnable->IsActive());
}

TEST(RunnerStart, AnswersFalseAndEndsTheThreadWhenStartUpFails)
{
    struct Case
    {
        const char* name;
        std::function<bool()> initialize;
        std::function<bool(const std::exception&)> handleException;
    };
    const auto refuse = [](const std::exception&) { return false; };
    // Four failing start-ups. Initialize answers false. A standard exception is refused by the
    // handler. A non-standard exception is thrown, which fails even though the handler would
    // accept. The handler itself throws.
    const Case cases[] = {
        {"initialize answers false", [] { return false; }, refuse},
        {"standard exception refused", []() -> bool { throw std::runtime_error("x"); }, refuse},
        {"non-standard exception", []() -> bool { throw 42; }, [](const std::exception&) { return true; }},
        {"handler throws too", []() -> bool { throw std::runtime_error("x"); },
         [](const std::exception&) -> bool { throw std::logic_error("y"); }},
    };
    for (const auto& [name, initialize, handleException] : cases)
    {
        SCOPED_TRACE(name);
        auto runnable = std::make_shared<CountingRunnable>();
        runnable->initialize = initialize;
        runnable->handleException = handleException;
        Runner runner(runnable);
        EXPECT_FALSE(runner.Start());
        EXPECT_FALSE(runner.IsStarted());
        EXPECT_FALSE(runnable->IsActive());
        // Finalize must not run for a start-up that failed.
        EXPECT_EQ(runnable->finalizations, 0);
    }
}

TEST(RunnerStart, SucceedsWhenAnAcceptedExceptionLeavesInitialize)
{
    auto runnable = std::make_shared<CountingRunnable>();
    runnable->initialize = []() -> bool { throw std::runtime_error("accepted"); };
    // The handler accepts only the message "accepted", so this Start succeeds through the
    // exception.
    runnable->handleException = [](const std::exception& error)
    { return std::string(error.what()) == "accepted"; };
    Runner runner(runnable);
    EXPECT_TRUE(runner.Start());
    EXPECT_TRUE(runnable->IsActive());
}

TEST(RunnerStart, CanStartAgainAfterStop)
{
    auto runnable = std::make_shared<CountingRunnable>();
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    runner.Stop();
    EXPECT_FALSE(runner.IsStarted());
    EXPECT_FALSE(runnable->IsActive());
    // Stop finalizes exactly once. Starting again must initialize a second time and serve work as
    // before.
    EXPECT_EQ(runnable->finalizations, 1);
    ASSERT_TRUE(runner.Start());
    EXPECT_EQ(runnable->initializations, 2);
    runnable->pending = 1;
    runner.Wake();
    EXPECT_TRUE(testing::Eventually([&] { return runnable->handled == 1; }));
}

TEST(RunnerStart, DestructionStopsAndFinalizes)
{
    auto runnable = std::make_shared<CountingRunnable>();
    {
        Runner runner(runnable);
        ASSERT_TRUE(runner.Start());
    }
    EXPECT_EQ(runnable->finalizations, 1);
    EXPECT_FALSE(runnable->IsActive());
    // A use count of 1 shows the destroyed runner and its thread no longer hold the runnable.
    EXPECT_EQ(runnable.use_count(), 1);
}

TEST(RunnerStart, AMovedRunnerKeepsItsThread)
{
    auto runnable = std::make_shared<CountingRunnable>();
    Runner first(runnable);
    ASSERT_TRUE(first.Start());
    Runner second(std::move(first));
    // The move hands the thread to second. first reports unstarted with no runnable, and only
    // second's Stop finalizes.
    EXPECT_FALSE(first.IsStarted());
    EXPECT_EQ(first.GetRunnable(), nullptr);
    EXPECT_TRUE(second.IsStarted());
    runnable->pending = 2;
    second.Wake();
    EXPECT_TRUE(testing::Eventually([&] { return runnable->handled == 2; }));
    second.Stop();
    EXPECT_EQ(runnable->finalizations, 1);
}

} // namespace
} // namespace zu::runnable
