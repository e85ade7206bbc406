#pragma once

#include <atomic>
#include <exception>
#include <optional>
#include <string>

namespace zu::runnable
{

class Runner;

// Work that a Runner drives on a thread of its own. Shared by its runner and
// its owner.
class IRunnable
{
public:
    // A named runnable gives its name to the runner's thread.
    explicit IRunnable(std::optional<std::string> name = std::nullopt);
    virtual ~IRunnable();

    // Called once on the new thread before any work; the answer becomes the
    // runner's start acknowledgement.
    virtual bool Initialize();
    // Called on the thread after the last work while the runnable was active.
    virtual void Finalize();
    // Whether Run should be called now.
    virtual bool HasWork();
    // Called when Initialize or Run throws a standard exception: true keeps
    // the runnable active, false ends it.
    virtual bool HandleException(const std::exception& error);
    // Does the work that is available.
    virtual void Run() = 0;

    const std::optional<std::string>& GetName() const { return name_; }
    // True while initialised and allowed to run.
    bool IsActive() const { return active_.load(); }

    IRunnable(const IRunnable&) = delete;
    IRunnable& operator=(const IRunnable&) = delete;

private:
    friend class Runner;

    const std::optional<std::string> name_;
    std::atomic<bool> active_{false};
};

} // namespace zu::runnable
