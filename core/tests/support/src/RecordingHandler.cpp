/*
 * Log handler for tests that keeps every log record and status line under a mutex and signals a
 * condition variable after each one. Tests can read copies of what was logged, or wait with a
 * timeout until enough records arrive. Counting and waiting share CountLocked, which expects the
 * lock to be held.
 */
#include "zu/testing/RecordingHandler.h"

#include "log/Log.h"

#include <algorithm>

namespace zu::testing
{

// Prints a record for test failure messages, with the level as its integer value.
void PrintTo(const CapturedLog& record, std::ostream* out)
{
    *out << "{" << static_cast<int>(record.level) << ", \"" << record.context << "\", \"" << record.message
         << "\"}";
}

void RecordingHandler::Handle(log::Level level, std::string_view context, std::string_view message)
{
    {
        const std::lock_guard lock(mutex_);
        records_.push_back({level, std::string(context), std::string(message)});
    }
    // Notifying after the lock is released lets a woken waiter take the mutex at once.
    changed_.notify_all();
}

void RecordingHandler::HandleStatus(std::string_view status)
{
    {
        const std::lock_guard lock(mutex_);
        statuses_.emplace_back(status);
    }
    changed_.notify_all();
}

std::vector<CapturedLog> RecordingHandler::Records() const
{
    const std::lock_guard lock(mutex_);
    return records_;
}

std::vector<CapturedLog> RecordingHandler::Records(log::Level level) const
{
    std::vector<CapturedLog> selected;
    // Filters a copy taken under the lock, so the lock is not held while filtering.
    for (auto& record : Records())
        if (record.level == level)
            selected.push_back(record);
    return selected;
}

std::vector<std::string> RecordingHandler::Lines() const
{
    std::vector<std::string> lines;
    for (const CapturedLog& record : Records())
    {
        std::string line = log::FormatLogLine(record.level, record.context, record.message);
        // FormatLogLine output may end with a newline; one is removed so each entry is a bare
        // line.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> RecordingHandler::Statuses() const
{
    const std::lock_guard lock(mutex_);
    return statuses_;
}

std::size_t RecordingHandler::Count() const
{
    const std::lock_guard lock(mutex_);
    return records_.size();
}

std::size_t RecordingHandler::Count(log::Level level, std::string_view context) const
{
    const std::lock_guard lock(mutex_);
    return CountLocked(level, context);
}

std::size_t RecordingHandler::CountLocked(log::Level level, std::string_view context) const
{
    // The caller must already hold mutex_.
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(),
        [&](const CapturedLog& record) { return record.level == level && record.context == context; }));
}

bool RecordingHandler::WaitForCount(log::Level level, std::string_view context, std::size_t count,
                                    std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    // The predicate is checked before waiting, so a count already reached returns true at once;
    // false means the timeout passed first.
    return changed_.wait_for(lock, timeout, [&] { return CountLocked(level, context) >= count; });
}

bool RecordingHandler::WaitFor(const std::function<bool(const std::vector<CapturedLog>&)>& condition,
                               std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    // The condition runs with the mutex held and sees records_ itself, not a copy.
    return changed_.wait_for(lock, timeout, [&] { return condition(records_); });
}

} // namespace zu::testing
