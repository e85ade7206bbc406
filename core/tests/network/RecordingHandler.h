#pragma once

#include "log/Level.h"
#include "log/MessageHandler.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zu::network::testing
{

struct LogRecord
{
    log::Level level;
    std::string context;
    std::string message;
};

// Keeps every record it receives, from any thread, and lets a test wait for them.
class RecordingHandler : public log::MessageHandler
{
public:
    virtual ~RecordingHandler() = default;

    void Handle(log::Level level, std::string_view context, std::string_view message) override;
    void HandleStatus(std::string_view status) override;

    std::vector<LogRecord> Records() const;
    std::size_t Count(log::Level level, std::string_view context) const;
    // Whether `count` records of that level and context arrived within the timeout.
    bool WaitForCount(log::Level level, std::string_view context, std::size_t count,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Whether the records satisfied the condition within the timeout.
    bool WaitFor(const std::function<bool(const std::vector<LogRecord>&)>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    std::size_t CountLocked(log::Level level, std::string_view context) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<LogRecord> records_;
};

// Installs a handler as the process-wide default for a scope: the server's
// I/O threads log through the default, not through the test thread's stack.
class DefaultHandlerScope
{
public:
    explicit DefaultHandlerScope(std::shared_ptr<log::MessageHandler> handler);
    ~DefaultHandlerScope();

    DefaultHandlerScope(const DefaultHandlerScope&) = delete;
    DefaultHandlerScope& operator=(const DefaultHandlerScope&) = delete;

private:
    std::shared_ptr<log::MessageHandler> previous_;
};

} // namespace zu::network::testing
