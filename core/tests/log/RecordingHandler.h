/*
 * A test handler that stores every record and status text it receives behind one mutex. Its Record
 * type can be compared with == and printed by googletest, so tests can check what was logged
 * against an expected vector.
 */
#pragma once

#include "log/MessageHandler.h"

#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace zu::log::testing
{

struct Record
{
    Level level;
    std::string context;
    std::string message;

    // The defaulted comparison lets EXPECT_EQ compare whole vectors of records.
    bool operator==(const Record&) const = default;
};

// Googletest finds this overload by argument lookup and uses it to print records in failure
// messages, showing the level as its number.
inline void PrintTo(const Record& record, std::ostream* out)
{
    *out << "{" << static_cast<int>(record.level) << ", \"" << record.context << "\", \"" << record.message
         << "\"}";
}

// Keeps every record and status text it receives; safe for many threads.
class RecordingHandler final : public MessageHandler
{
public:
    void Handle(Level level, std::string_view context, std::string_view message) override
    {
        const std::lock_guard lock(mutex_);
        records_.push_back({level, std::string(context), std::string(message)});
    }

    void HandleStatus(std::string_view status) override
    {
        const std::lock_guard lock(mutex_);
        statuses_.emplace_back(status);
    }

    // Returns a copy taken under the lock, so the caller gets a stable snapshot while other
    // threads keep logging.
    std::vector<Record> Records() const
    {
        const std::lock_guard lock(mutex_);
        return records_;
    }

    std::vector<std::string> Statuses() const
    {
        const std::lock_guard lock(mutex_);
        return statuses_;
    }

    // Counts records only, not status texts.
    std::size_t Count() const
    {
        const std::lock_guard lock(mutex_);
        return records_.size();
    }

    virtual ~RecordingHandler() = default;

private:
    mutable std::mutex mutex_;
    std::vector<Record> records_;
    std::vector<std::string> statuses_;
};

} // namespace zu::log::testing
