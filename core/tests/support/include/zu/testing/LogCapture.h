#pragma once

#include "log/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zu::testing
{

struct CapturedLog
{
    log::Level level;
    std::string context;
    std::string message;

    bool operator==(const CapturedLog&) const = default;
};

// Collects the records logged on the constructing thread while it lives.
class LogCapture
{
public:
    LogCapture() : handler_(std::make_shared<Handler>()), scope_(handler_) {}

    std::vector<CapturedLog> Records() const { return handler_->Records(); }
    // The records of one level.
    std::vector<CapturedLog> Records(log::Level level) const
    {
        std::vector<CapturedLog> selected;
        for (auto& record : handler_->Records())
            if (record.level == level)
                selected.push_back(record);
        return selected;
    }

private:
    class Handler final : public log::MessageHandler
    {
    public:
        void Handle(log::Level level, std::string_view context, std::string_view message) override
        {
            const std::lock_guard lock(mutex_);
            records_.push_back({level, std::string(context), std::string(message)});
        }

        std::vector<CapturedLog> Records() const
        {
            const std::lock_guard lock(mutex_);
            return records_;
        }

        virtual ~Handler() = default;

    private:
        mutable std::mutex mutex_;
        std::vector<CapturedLog> records_;
    };

    std::shared_ptr<Handler> handler_;
    log::ScopedMessageHandler scope_;
};

} // namespace zu::testing
