#pragma once

#include "log/Log.h"

#include <memory>

namespace zu::testing
{

// Makes a handler the process-wide default for a scope and puts the previous one back: threads that
// never pushed a handler (I/O and worker threads) log through the default. Without a handler it only
// guards the default a test changes itself.
class DefaultHandlerScope
{
public:
    DefaultHandlerScope() : previous_(log::GetDefaultMessageHandler()) {}
    explicit DefaultHandlerScope(std::shared_ptr<log::MessageHandler> handler) : DefaultHandlerScope()
    {
        log::SetDefaultMessageHandler(std::move(handler));
    }
    ~DefaultHandlerScope() { log::SetDefaultMessageHandler(previous_); }

    DefaultHandlerScope(const DefaultHandlerScope&) = delete;
    DefaultHandlerScope& operator=(const DefaultHandlerScope&) = delete;

private:
    std::shared_ptr<log::MessageHandler> previous_;
};

} // namespace zu::testing
