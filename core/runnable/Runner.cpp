/*
 * Runner is a thin handle that forwards each call to a State on the heap, after checking that it
 * still has one. State owns the worker thread. Start launches WorkerProcedure and blocks on a
 * promise that InitializeRunnable answers. The worker loops: it runs while there is work, sleeps
 * in SleepWhenIdle on condition_ until woken or stopped, and leaves when stopped or deactivated. A
 * caller's wait sets a request flag under mutex_ and sleeps until the worker calls Acknowledge on
 * that flag, the worker ends, or the runnable goes inactive.
 */
#include "runnable/Runner.h"

#include "runnable/ThreadName.h"

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace zu::runnable
{

// Everything the worker thread touches; kept on the heap so the runner itself
// may move.
class Runner::State
{
public:
    explicit State(std::shared_ptr<IRunnable> runnable) : runnable_(std::move(runnable)) {}

    bool Start();
    void Stop();
    void Wake();
    void WaitUntilIdle();
    void Pause();
    void RequestPause();
    void Resume();
    void WaitForRun();

    bool IsIdle() const { return idle_.load(); }
    bool IsStarted() const { return thread_.joinable(); }
    const std::shared_ptr<IRunnable>& GetRunnable() const { return runnable_; }

private:
    void WorkerProcedure(std::promise<bool> started);
    bool InitializeRunnable();
    void RunOnce();
    void SleepWhenIdle();
    void Deactivate();
    void Acknowledge(bool& requested);
    void WaitForAcknowledgement(std::unique_lock<std::mutex>& lock);

    const std::shared_ptr<IRunnable> runnable_;
    std::thread thread_;
    // Cleared by Stop. The worker checks it at the top of each loop and in its sleep predicate.
    std::atomic<bool> running_{false};
    // True only while the worker sleeps in SleepWhenIdle. Waits read it under mutex_ to return at
    // once when the worker is already idle.
    std::atomic<bool> idle_{false};

    std::mutex mutex_;
    std::condition_variable condition_;
    // True from Start until the worker leaves its loop, so that waits end when the thread ends.
    bool workerAlive_ = false;
    // Each flag below is set by a waiting caller and cleared by the worker's Acknowledge, which
    // sets notified_ to wake the waiters.
    bool sleepRequested_ = false;
    bool idleWaitRequested_ = false;
    bool wakeWaitRequested_ = false;
    bool runWaitRequested_ = false;
    bool notified_ = false;
};

bool Runner::State::Start()
{
    if (!runnable_ || thread_.joinable())
    {
        return false;
    }
    running_ = true;
    {
        const std::lock_guard lock(mutex_);
        // A pause or wait left over from an earlier run must not hold up this one.
        workerAlive_ = true;
        // Restarting also resets workerAlive_, so waits block again for the new thread.
        sleepRequested_ = idleWaitRequested_ = wakeWaitRequested_ = runWaitRequested_ = notified_ = false;
    }
    std::promise<bool> started;
    std::future<bool> acknowledgement = started.get_future();
    try
    {
        // If the thread cannot be created, the flags are restored and the error is rethrown, so
        // IsStarted stays false.
        thread_ = std::thread(&State::WorkerProcedure, this, std::move(started));
    }
    catch (...)
    {
        running_ = false;
        const std::lock_guard lock(mutex_);
        workerAlive_ = false;
        throw;
    }
    // This blocks until the worker has called set_value with the result of InitializeRunnable.
    if (acknowledgement.get())
    {
        return true;
    }
    // After a refused start the runnable is inactive, so the worker's loop exits at once; Stop
    // joins the thread.
    Stop();
    return false;
}

void Runner::State::Stop()
{
    if (!thread_.joinable())
    {
        return;
    }
    // running_ is cleared before the notify, so a sleeping worker's predicate lets it go and the
    // loop then exits.
    running_ = false;
    {
        const std::lock_guard lock(mutex_);
        sleepRequested_ = false;
        condition_.notify_all();
    }
    thread_.join();
    // An empty thread makes joinable false, so Start may launch a new one later.
    thread_ = std::thread();
}

void Runner::State::Wake()
{
    const std::lock_guard lock(mutex_);
    sleepRequested_ = false;
    condition_.notify_all();
}

void Runner::State::WaitUntilIdle()
{
    std::unique_lock lock(mutex_);
    if (!idle_)
    {
        idleWaitRequested_ = true;
        WaitForAcknowledgement(lock);
    }
}

void Runner::State::Pause()
{
    std::unique_lock lock(mutex_);
    if (!idle_)
    {
        // The sleep request makes SleepWhenIdle sleep even when there is work; the idle request is
        // answered once the worker is asleep.
        sleepRequested_ = true;
        idleWaitRequested_ = true;
        WaitForAcknowledgement(lock);
    }
}

void Runner::State::RequestPause()
{
    const std::lock_guard lock(mutex_);
    sleepRequested_ = true;
}

void Runner::State::Resume()
{
    std::unique_lock lock(mutex_);
    if (idle_)
    {
        sleepRequested_ = false;
        condition_.notify_all();
        // The wake request is answered only after the worker has left its wait in SleepWhenIdle.
        wakeWaitRequested_ = true;
        WaitForAcknowledgement(lock);
    }
}

void Runner::State::WaitForRun()
{
    std::unique_lock lock(mutex_);
    if (!idle_)
    {
        runWaitRequested_ = true;
        WaitForAcknowledgement(lock);
    }
}

void Runner::State::WaitForAcknowledgement(std::unique_lock<std::mutex>& lock)
{
    notified_ = false;
    // Besides an acknowledgement, the worker ending or the runnable going inactive also ends the
    // wait, so no caller hangs after a stop or a failure.
    condition_.wait(lock, [this] { return notified_ || !workerAlive_ || !runnable_->IsActive(); });
}

void Runner::State::Acknowledge(bool& requested)
{
    if (requested)
    {
        requested = false;
        notified_ = true;
        condition_.notify_all();
    }
}

void Runner::State::WorkerProcedure(std::promise<bool> started)
{
    // The promise is answered before the loop, whatever the outcome, because Start is blocked on
    // it.
    started.set_value(InitializeRunnable());
    for (;;)
    {
        if (!running_ || !runnable_->IsActive())
        {
            Deactivate();
            break;
        }
        if (runnable_->HasWork())
        {
            // Only a run that starts after a wait was asked answers it: a run that ended just before the
            // wait must not.
            bool waitedBeforeRun = false;
            {
                const std::lock_guard lock(mutex_);
                waitedBeforeRun = runWaitRequested_;
            }
            RunOnce();
            const std::lock_guard lock(mutex_);
            if (waitedBeforeRun)
            {
                Acknowledge(runWaitRequested_);
            }
        }
        // Runs after every pass, whether or not Run was called, so a pause request is honoured
        // even when there is no work.
        SleepWhenIdle();
    }
    const std::lock_guard lock(mutex_);
    // Released under the lock, so every waiter's predicate sees the worker gone.
    workerAlive_ = false;
    condition_.notify_all();
}

bool Runner::State::InitializeRunnable()
{
    IRunnable& runnable = *runnable_;
    // An already active runnable is not initialised again and counts as accepted.
    if (runnable.IsActive())
    {
        return true;
    }
    SetActive(runnable, true);
    if (runnable.GetName())
    {
        SetCurrentThreadName(*runnable.GetName());
    }
    bool accepted = false;
    try
    {
        accepted = runnable.Initialize();
    }
    catch (const std::exception& error)
    {
        try
        {
            accepted = runnable.HandleException(error);
        }
        catch (...)
        {
            accepted = false;
        }
    }
    catch (...)
    {
        // Any exception still answers the start, so Start never hangs.
        accepted = false;
    }
    // A refused start or an exception leaves the runnable inactive, and the worker's first loop
    // check then ends the thread.
    SetActive(runnable, accepted);
    return accepted;
}

void Runner::State::RunOnce()
{
    bool keepActive = true;
    try
    {
        runnable_->Run();
    }
    catch (const std::exception& error)
    {
        try
        {
            keepActive = runnable_->HandleException(error);
        }
        catch (...)
        {
            keepActive = false;
        }
    }
    catch (...)
    {
        keepActive = false;
    }
    if (!keepActive)
    {
        // Finalizes the runnable and clears its active flag; the next loop pass then exits.
        Deactivate();
    }
}

// Sleeps when there is no work or a pause was asked.
void Runner::State::SleepWhenIdle()
{
    std::unique_lock lock(mutex_);
    // With no work or an inactive runnable, the worker always sleeps; with work, it sleeps only
    // when a pause was asked.
    if (!runnable_->IsActive() || !runnable_->HasWork())
    {
        sleepRequested_ = true;
    }
    else if (!sleepRequested_)
    {
        return;
    }
    idle_ = true;
    Acknowledge(idleWaitRequested_);
    // No run comes while the worker sleeps, as a wait asked while idle returns at once.
    Acknowledge(runWaitRequested_);
    // Woken by Wake, Resume or Stop. Each clears sleepRequested_, and Stop also clears running_.
    condition_.wait(lock, [this] { return !(sleepRequested_ && running_); });
    // Cleared so that a stale request does not force the next pass to sleep again.
    sleepRequested_ = false;
    idle_ = false;
    Acknowledge(wakeWaitRequested_);
}

// Finalizes an active runnable once and lets every waiter go.
void Runner::State::Deactivate()
{
    IRunnable& runnable = *runnable_;
    // Only an active runnable is finalised. RunOnce and the loop exit may both call this, but
    // Finalize runs once per activation.
    if (runnable.IsActive())
    {
        try
        {
            runnable.Finalize();
        }
        catch (...)
        {
            // Nothing is left to report it to; the thread must still end.
        }
        SetActive(runnable, false);
    }
    const std::lock_guard lock(mutex_);
    condition_.notify_all();
}

Runner::Runner(std::shared_ptr<IRunnable> runnable) : state_(std::make_unique<State>(std::move(runnable))) {}

Runner::~Runner()
{
    Stop();
}

Runner::Runner(Runner&& other) noexcept = default;

Runner& Runner::operator=(Runner&& other) noexcept
{
    if (this != &other)
    {
        // The runner's own thread is stopped and joined before it takes over the other runner's
        // state and running thread.
        Stop();
        state_ = std::move(other.state_);
    }
    return *this;
}

bool Runner::Start()
{
    return state_ && state_->Start();
}

void Runner::Stop()
{
    if (state_)
    {
        state_->Stop();
    }
}

void Runner::Wake()
{
    if (state_)
    {
        state_->Wake();
    }
}

bool Runner::IsIdle() const
{
    return state_ && state_->IsIdle();
}

bool Runner::IsStarted() const
{
    return state_ && state_->IsStarted();
}

std::shared_ptr<IRunnable> Runner::GetRunnable() const
{
    return state_ ? state_->GetRunnable() : nullptr;
}

void Runner::WaitUntilIdle()
{
    if (state_)
    {
        state_->WaitUntilIdle();
    }
}

void Runner::Pause()
{
    if (state_)
    {
        state_->Pause();
    }
}

void Runner::RequestPause()
{
    if (state_)
    {
        state_->RequestPause();
    }
}

void Runner::Resume()
{
    if (state_)
    {
        state_->Resume();
    }
}

void Runner::WaitForRun()
{
    if (state_)
    {
        state_->WaitForRun();
    }
}

} // namespace zu::runnable
