/*
 * Tests the Runner's protocol around a CountingRunnable whose pending, busy and exception
 * behaviour each test sets. Without Start, every wait and every pause or resume returns at once.
 * With a worker thread, the tests check idle waits, lost wake-ups, pausing that blocks and pausing
 * that does not, waiting for one finished run, exceptions accepted or refused by the runnable, and
 * Stop. Eventually polls a condition and fails if it stays false, so a hang shows as a failed
 * expectation rather than a stuck test.
 */
#include "runnable/Runner.h"

#include "TestRunnables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace zu::runnable
{
namespace
{

using namespace std::chrono_literals;
using testing::CountingRunnable;
using testing::Eventually;

TEST(RunnerProtocol, WaitsReturnAtOnceWithoutAThread)
{
    Runner runner(std::make_shared<CountingRunnable>());
    runner.WaitUntilIdle();
    runner.WaitForRun();
    runner.Pause();
    runner.Resume();
    EXPECT_FALSE(runner.IsStarted());
}

TEST(RunnerProtocol, WaitUntilIdleReturnsOnceTheWorkIsDone)
{
    auto runnable = std::make_shared<CountingRunnable>();
    // The five pending items must all be handled before WaitUntilIdle returns; the 1 ms sleep
    // keeps the worker busy while the test is already waiting.
    runnable->pending = 5;
    runnable->onRun = [] { std::this_thread::sleep_for(1ms); };
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    runner.WaitUntilIdle();
    EXPECT_EQ(runnable->handled, 5);
    EXPECT_TRUE(runner.IsIdle());
}

TEST(RunnerProtocol, EveryWakeAfterNewWorkIsSeen)
{
    auto runnable = std::make_shared<CountingRunnable>();
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    // A lost wake-up leaves work pending for good and the wait runs out.
    for (int round = 1; round <= 2000; ++round)
    {
        ++runnable->pending;
        runner.Wake();
        ASSERT_TRUE(Eventually([&] { return runnable->handled == round; })) << "round " << round;
    }
}

TEST(RunnerProtocol, PauseHoldsABusyWorkerAndResumeLetsItGoOn)
{
    auto runnable = std::make_shared<CountingRunnable>();
    runnable->alwaysBusy = true;
    runnable->onRun = [] { std::this_thread::sleep_for(100us); };
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    ASSERT_TRUE(Eventually([&] { return runnable->runs > 0; }));

    // Pause returns only once the worker is idle, so IsIdle holds at once, and the run count stays
    // the same for 20 ms.
    runner.Pause();
    EXPECT_TRUE(runner.IsIdle());
    const int runsWhilePaused = runnable->runs;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(runnable->runs, runsWhilePaused);

    runner.Resume();
    EXPECT_FALSE(runner.IsIdle());
    EXPECT_TRUE(Eventually([&] { return runnable->runs > runsWhilePaused; }));
}

TEST(RunnerProtocol, RequestPauseLetsTheWorkerSleepWithoutWaiting)
{
    auto runnable = std::make_shared<CountingRunnable>();
    runnable->alwaysBusy = true;
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    // RequestPause does not wait, so idleness is only observed eventually; the following Wake must
    // start runs again.
    runner.RequestPause();
    EXPECT_TRUE(Eventually([&] { return runner.IsIdle(); }));
    runner.Wake();
    const int runs = runnable->runs;
    EXPECT_TRUE(Eventually([&] { return runnable->runs > runs; }));
}

TEST(RunnerProtocol, WaitForRunReturnsAfterAFinishedRun)
{
    auto runnable = std::make_shared<CountingRunnable>();
    runnable->alwaysBusy = true;
    runnable->onRun = [] { std::this_thread::sleep_for(200us); };
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    // Each WaitForRun must cover at least one run that finishes after it was called.
    for (int i = 0; i < 20; ++i)
    {
        const int before = runnable->runs;
        runner.WaitForRun();
        EXPECT_GT(runnable->runs, before);
    }
}

TEST(RunnerProtocol, ARefusedExceptionFromRunFinalizesAndReleasesWaiters)
{
    auto runnable = std::make_shared<CountingRunnable>();
    // No handleException is set, so the exception is refused. The runnable is finalized once,
    // later waits return, Stop does not finalize again, and runs stays 0 because no run returned.
    runnable->alwaysBusy = true;
    runnable->onRun = [] { throw std::runtime_error("refused"); };
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    ASSERT_TRUE(Eventually([&] { return !runnable->IsActive(); }));
    EXPECT_EQ(runnable->finalizations, 1);
    runner.WaitForRun();
    runner.WaitUntilIdle();
    runner.Stop();
    EXPECT_EQ(runnable->finalizations, 1);
    EXPECT_EQ(runnable->runs, 0);
}

TEST(RunnerProtocol, AnAcceptedExceptionFromRunKeepsTheRunnableActive)
{
    auto runnable = std::make_shared<CountingRunnable>();
    int thrown = 0;
    // Only the first run throws, and the handler accepts it. The runnable stays active, and the
    // next wake's run completes, bringing runs to 1.
    runnable->onRun = [&thrown]
    {
        if (thrown++ == 0)
        {
            throw std::runtime_error("accepted");
        }
    };
    runnable->handleException = [](const std::exception&) { return true; };
    runnable->pending = 1;
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    runner.WaitUntilIdle();
    EXPECT_TRUE(runnable->IsActive());
    ++runnable->pending;
    runner.Wake();
    EXPECT_TRUE(Eventually([&] { return runnable->runs == 1; }));
}

TEST(RunnerProtocol, StopEndsABusyWorker)
{
    auto runnable = std::make_shared<CountingRunnable>();
    runnable->alwaysBusy = true;
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    ASSERT_TRUE(Eventually([&] { return runnable->runs > 10; }));
    // Stop ends a worker that never goes idle, and finalizes the runnable exactly once.
    runner.Stop();
    EXPECT_FALSE(runner.IsStarted());
    EXPECT_EQ(runnable->finalizations, 1);
}

} // namespace
} // namespace zu::runnable
