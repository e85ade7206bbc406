/*
 * Captures log records for assertions. The recorder creates a handler and installs it through
 * log::ScopedMessageHandler for as long as the recorder exists. Records returns a copy of what has
 * been logged so far.
 */
#pragma once

#include "log/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zu::dlvo::take::testing
{

struct LogRecord
{
    log::Level level;
    std::string context;
    std::string message;

    // The defaulted comparison checks level, context and message in order, so tests can compare
    // whole records.
    bool operator==(const LogRecord&) const = default;
};

// Collects the records logged on this thread while it lives.
class LogRecorder
{
public:
    // handler_ is declared before scope_, so it is built first and can be handed to the scope. On
    // destruction scope_ goes first, uninstalling the handler before it is released.
    LogRecorder() : handler_(std::make_shared<Handler>()), scope_(handler_) {}

    std::vector<LogRecord> Records() const { return handler_->Records(); }

private:
    class Handler final : public log::MessageHandler
    {
    public:
        void Handle(log::Level level, std::string_view context, std::string_view message) override
        {
            // Handle and Records lock the same mutex, so a copy taken by Records never sees a
            // half-added record.
            const std::lock_guard lock(mutex_);
            records_.push_back({level, std::string(context), std::string(message)});
        }

        std::vector<LogRecord> Records() const
        {
            const std::lock_guard lock(mutex_);
            return records_;
        }

        virtual ~Handler() = default;

    private:
        mutable std::mutex mutex_;
        std::vector<LogRecord> records_;
    };

    std::shared_ptr<Handler> handler_;
    log::ScopedMessageHandler scope_;
};

} // namespace zu::dlvo::take::testing
