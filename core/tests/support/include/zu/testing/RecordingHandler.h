#pragma once

#include "log/Log.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zu::testing
{

// One log record as tests compare it.
struct CapturedLog
{
    log::Level level;
    std::string context;
    std::string message;

    bool operator==(const CapturedLog&) const = default;
};

void PrintTo(const CapturedLog& record, std::ostream* out);

// Keeps every record and status text it is handed, from any thread, and lets a test wait for them.
class RecordingHandler : public log::MessageHandler
{
public:
    virtual ~RecordingHandler() = default;

    void Handle(log::Level level, std::string_view context, std::string_view message) override;
    void HandleStatus(std::string_view status) override;

    std::vector<CapturedLog> Records() const;
    // The records of one level.
    std::vector<CapturedLog> Records(log::Level level) const;
    // Every record as "LEVEL : context : message", without the line end.
    std::vector<std::string> Lines() const;
    std::vector<std::string> Statuses() const;
    std::size_t Count() const;
    std::size_t Count(log::Level level, std::string_view context) const;

    // Whether `count` records of that level and context arrived within the timeout.
    bool WaitForCount(log::Level level, std::string_view context, std::size_t count,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Whether the records satisfied the condition within the timeout.
    bool WaitFor(const std::function<bool(const std::vector<CapturedLog>&)>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    std::size_t CountLocked(log::Level level, std::string_view context) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<CapturedLog> records_;
    std::vector<std::string> statuses_;
};

} // namespace zu::testing
