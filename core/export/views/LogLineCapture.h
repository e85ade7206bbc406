#pragma once

#include "log/Level.h"
#include "log/Log.h"
#include "log/MessageHandler.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zu::dlvo::view
{

// One log line kept to be logged again.
struct LogLine
{
    log::Level level;
    std::string context;
    std::string message;
};

// Keeps the log lines of work done on a worker thread, so that the thread that uses its result logs them
// there, in the order of the results: while it lives, the calling thread's lines go to the list.
class ScopedLogLineCapture
{
public:
    explicit ScopedLogLineCapture(std::vector<LogLine>& lines)
        : handler_(std::make_shared<Handler>(lines)), scope_(handler_)
    {
    }

private:
    class Handler final : public log::MessageHandler
    {
    public:
        explicit Handler(std::vector<LogLine>& lines) : lines_(lines) {}
        void Handle(log::Level level, std::string_view context, std::string_view message) override
        {
            lines_.push_back({level, std::string(context), std::string(message)});
        }

    private:
        std::vector<LogLine>& lines_;
    };

    std::shared_ptr<Handler> handler_;
    log::ScopedMessageHandler scope_;
};

// Logs the kept lines on the calling thread.
inline void LogAgain(const std::vector<LogLine>& lines)
{
    for (const LogLine& line : lines)
    {
        log::Log(line.level, line.context, line.message);
    }
}

} // namespace zu::dlvo::view
