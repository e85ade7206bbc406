/*
 * A log handler that copies every record it is handed into a vector under a mutex, so a test can
 * read back what was logged in arrival order.
 */
#pragma once

#include "log/MessageHandler.h"

#include <mutex>
#include <string>
#include <vector>

namespace zu::error::test
{

// Keeps every record it is handed; safe from several threads.
class RecordingHandler : public zu::log::MessageHandler
{
public:
    struct Record
    {
        zu::log::Level level;
        std::string context;
        std::string message;
    };

    void Handle(zu::log::Level level, std::string_view context, std::string_view message) override
    {
        std::lock_guard lock(mutex_);
        records_.push_back({level, std::string(context), std::string(message)});
    }

    std::vector<Record> Records() const
    {
        std::lock_guard lock(mutex_);
        // Returns a copy taken under the lock, so a caller can inspect it while other threads keep
        // logging.
        return records_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Record> records_;
};

} // namespace zu::error::test
