#pragma once

#include "log/Log.h"

#include <memory>

namespace zu::log::testing
{

// Installs a default handler for a test and puts the previous one back.
class DefaultHandlerGuard
{
public:
    explicit DefaultHandlerGuard(std::shared_ptr<MessageHandler> handler)
        : previous_(GetDefaultMessageHandler())
    {
        SetDefaultMessageHandler(std::move(handler));
    }
    ~DefaultHandlerGuard() { SetDefaultMessageHandler(previous_); }

    DefaultHandlerGuard(const DefaultHandlerGuard&) = delete;
    DefaultHandlerGuard& operator=(const DefaultHandlerGuard&) = delete;

private:
    std::shared_ptr<MessageHandler> previous_;
};

} // namespace zu::log::testing
