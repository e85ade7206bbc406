#pragma once

#include "runnable/IRunnable.h"

#include <memory>

namespace zu::runnable
{

// Runs one IRunnable on a thread of its own: starts the thread and waits for
// the runnable to initialise there, calls Run while there is work, lets the
// thread sleep when there is none, wakes it on request, stops and joins it.
class Runner
{
public:
    explicit Runner(std::shared_ptr<IRunnable> runnable);
    // Stops the thread, then releases the runnable.
    virtual ~Runner();

    // The state lives on the heap, so a runner moves safely even while its
    // thread runs. A moved-from runner has no runnable.
    Runner(Runner&& other) noexcept;
    Runner& operator=(Runner&& other) noexcept;
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Starts the thread and answers the runnable's start acknowledgement;
    // false at once without a runnable or when a thread exists already.
    bool Start();
    // Ends and joins the thread. Never call it from the runner's own thread.
    void Stop();
    // Wakes a sleeping worker.
    void Wake();

    bool IsIdle() const;
    bool IsStarted() const;
    std::shared_ptr<IRunnable> GetRunnable() const;

    // The waits below also end when there is no thread or the runnable is
    // inactive.
    // Blocks until the worker goes to sleep.
    void WaitUntilIdle();
    // Asks the worker to sleep after its current work and blocks until it does.
    void Pause();
    // Asks the worker to sleep after its current work.
    void RequestPause();
    // Wakes a sleeping worker and blocks until it is awake.
    void Resume();
    // Blocks until the worker finishes a call of Run.
    void WaitForRun();

private:
    class State;

    static void SetActive(IRunnable& runnable, bool active) { runnable.active_.store(active); }

    std::unique_ptr<State> state_;
};

} // namespace zu::runnable
