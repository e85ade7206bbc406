/*
 * Test helpers that capture log output. RecordingMessageHandler stores each handled message as a
 * LogRecord under a mutex. ScopedLogRecorder installs one through zu::log::ScopedMessageHandler
 * for its lifetime.
 */
#pragma once

#include "log/Log.h"

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace zu::testing
{

struct LogRecord
{
    zu::log::Level level;
    std::string context;
    std::string message;

    friend bool operator==(const LogRecord&, const LogRecord&) = default;

    // Lets gtest print records in failure messages, with the level shown as its number.
    friend std::ostream& operator<<(std::ostream& out, const LogRecord& record)
    {
        return out << '{' << static_cast<int>(record.level) << ", " << record.context << ", "
                   << record.message << '}';
    }
};

/// Keeps every record it is handed, for tests to inspect.
class RecordingMessageHandler final : public zu::log::MessageHandler
{
public:
    void Handle(zu::log::Level level, std::string_view context, std::string_view message) override
    {
        // Handle may be reached from several threads, so appends and reads share one lock.
        const std::lock_guard lock(mutex_);
        records_.push_back({level, std::string(context), std::string(message)});
    }

    std::vector<LogRecord> Records() const
    {
        const std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, not a view of the live vector.
        return records_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

/// Records what the calling thread logs while it lives.
class ScopedLogRecorder
{
public:
    // handler_ is declared before scope_, so it already exists when scope_ is built from it.
    ScopedLogRecorder() : handler_(std::make_shared<RecordingMessageHandler>()), scope_(handler_) {}

    std::vector<LogRecord> Records() const { return handler_->Records(); }

private:
    std::shared_ptr<RecordingMessageHandler> handler_;
    zu::log::ScopedMessageHandler scope_;
};

} // namespace zu::testing
