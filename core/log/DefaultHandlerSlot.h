#pragma once

#include "log/MessageHandler.h"

#include <memory>
#include <mutex>

namespace zu::log
{

// The process-wide default, swapped and read under a lock because it is
// replaced while other threads may be logging through it. (libstdc++ 12's
// std::atomic<std::shared_ptr> unlocks its loads relaxed, which sanitizers
// report as a race.)
class DefaultHandlerSlot
{
public:
    explicit DefaultHandlerSlot(std::shared_ptr<MessageHandler> initial) : handler_(std::move(initial)) {}

    std::shared_ptr<MessageHandler> Load() const
    {
        const std::lock_guard lock(mutex_);
        return handler_;
    }

    void Store(std::shared_ptr<MessageHandler> handler)
    {
        {
            const std::lock_guard lock(mutex_);
            handler_.swap(handler);
        }
        // The previous handler is released outside the lock: its destruction
        // may join a thread that logs.
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<MessageHandler> handler_;
};

// This library's slot, created on first use holding the standard-error writer
// behind an INFO filter that drops status texts.
DefaultHandlerSlot& GetDefaultHandlerSlot();

} // namespace zu::log
