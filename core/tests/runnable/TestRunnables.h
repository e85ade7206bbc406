#pragma once

#include "runnable/IRunnable.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace zu::runnable::testing
{

// A runnable whose start-up answer and work are set by the test. Work is a
// count of pending items; each Run handles them all.
class CountingRunnable : public IRunnable
{
public:
    explicit CountingRunnable(std::optional<std::string> name = std::nullopt) : IRunnable(std::move(name)) {}

    std::function<bool()> initialize = [] { return true; };
    std::function<bool(const std::exception&)> handleException = [](const std::exception&) { return false; };
    std::function<void()> onRun = [] {};

    std::atomic<int> pending{0};
    std::atomic<int> handled{0};
    std::atomic<int> runs{0};
    std::atomic<int> initializations{0};
    std::atomic<int> finalizations{0};
    std::atomic<bool> alwaysBusy{false};

    bool Initialize() override
    {
        ++initializations;
        return initialize();
    }
    void Finalize() override { ++finalizations; }
    bool HasWork() override { return alwaysBusy || pending > 0; }
    bool HandleException(const std::exception& error) override { return handleException(error); }
    void Run() override
    {
        handled += pending.exchange(0);
        onRun();
        ++runs;
    }
};

// Polls (bounded) until the condition holds.
inline bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace zu::runnable::testing
