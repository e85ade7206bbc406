#pragma once

#include "error/Error.h"
#include "error/Report.h"
#include "log/Log.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zu::dlvo::exporter
{

// One log line kept to be logged again.
struct LogLine
{
    log::Level level;
    std::string context;
    std::string message;
};

// What work done on a worker thread logged and reported, in the order it did so. The export's log
// handler and its record list belong to the thread that runs the export, so the thread that uses the
// work's result logs and reports it again there, in the order of the results.
using WorkerOutput = std::vector<std::variant<LogLine, error::Error>>;

// While it lives, the calling thread's log lines and error records go to `output`.
class ScopedWorkerOutputCapture
{
public:
    explicit ScopedWorkerOutputCapture(WorkerOutput& output)
        : handler_(std::make_shared<Handler>(output)), reporter_(std::make_shared<Reporter>(output)),
          logScope_(handler_), reportScope_(reporter_)
    {
    }

private:
    class Handler final : public log::MessageHandler
    {
    public:
        explicit Handler(WorkerOutput& output) : output_(output) {}
        void Handle(log::Level level, std::string_view context, std::string_view message) override
        {
            output_.emplace_back(LogLine{level, std::string(context), std::string(message)});
        }

    private:
        WorkerOutput& output_;
    };

    class Reporter final : public error::ErrorReporter
    {
    public:
        explicit Reporter(WorkerOutput& output) : output_(output) {}
        void Report(const error::Error& error) override { output_.emplace_back(error); }

    private:
        WorkerOutput& output_;
    };

    std::shared_ptr<Handler> handler_;
    std::shared_ptr<Reporter> reporter_;
    log::ScopedMessageHandler logScope_;
    error::ScopedErrorReporter reportScope_;
};

// Logs and reports the kept output on the calling thread, in its order.
inline void ReplayWorkerOutput(const WorkerOutput& output)
{
    for (const auto& entry : output)
    {
        if (const auto* line = std::get_if<LogLine>(&entry))
        {
            log::Log(line->level, line->context, line->message);
        }
        else
        {
            error::Report(std::get<error::Error>(entry));
        }
    }
}

} // namespace zu::dlvo::exporter
