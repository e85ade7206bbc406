/*
 * Keeps every log record passed to Handle in a mutex-guarded vector and wakes waiters through one
 * condition variable, so a test thread can block until records logged on server I/O threads reach
 * a count or satisfy a predicate. Status texts are dropped. DefaultHandlerScope swaps the
 * process-wide default handler for its own lifetime.
 */
#include "RecordingHandler.h"

#include "log/Log.h"

#include <algorithm>
#include <utility>

namespace zu::network::testing
{

void RecordingHandler::Handle(log::Level level, std::string_view context, std::string_view message)
{
    {
        std::lock_guard lock(mutex_);
        records_.push_back({level, std::string(context), std::string(message)});
    }
    // Notifying after the lock is released lets woken waiters take the mutex at once; each waiter
    // rechecks its predicate under the lock, so no record is missed.
    changed_.notify_all();
}

void RecordingHandler::HandleStatus(std::string_view) {}

std::vector<LogRecord> RecordingHandler::Records() const
{
    std::lock_guard lock(mutex_);
    return records_;
}

std::size_t RecordingHandler::Count(log::Level level, std::string_view context) const
{
    std::lock_guard lock(mutex_);
    return CountLocked(level, context);
}

bool RecordingHandler::WaitForCount(log::Level level, std::string_view context, std::size_t count,
                                    std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    // The predicate is checked before any wait, so a count already reached returns true at once;
    // false means the count was still short at the timeout.
    return changed_.wait_for(lock, timeout, [&] { return CountLocked(level, context) >= count; });
}

bool RecordingHandler::WaitFor(const std::function<bool(const std::vector<LogRecord>&)>& condition,
                               std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return condition(records_); });
}

// Callers must hold mutex_; both the plain count and the wait predicates call this under the lock.
std::size_t RecordingHandler::CountLocked(log::Level level, std::string_view context) const
{
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(),
        [&](const LogRecord& record) { return record.level == level && record.context == context; }));
}

// The current default is read before the new one is installed, so the destructor can put exactly
// that handler back.
DefaultHandlerScope::DefaultHandlerScope(std::shared_ptr<log::MessageHandler> handler)
    : previous_(log::GetDefaultMessageHandler())
{
    log::SetDefaultMessageHandler(std::move(handler));
}

DefaultHandlerScope::~DefaultHandlerScope()
{
    log::SetDefaultMessageHandler(previous_);
}

} // namespace zu::network::testing
