#pragma once

#include "log/MessageHandler.h"

#include <memory>

namespace zu::log
{

// Makes a handler the calling thread's current one for the guard's lifetime.
// Guards must end in reverse order of creation and on the thread that made
// them; a null handler is not pushed.
class ScopedMessageHandler
{
public:
    explicit ScopedMessageHandler(std::shared_ptr<MessageHandler> handler);
    ~ScopedMessageHandler();

    ScopedMessageHandler(const ScopedMessageHandler&) = delete;
    ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

private:
    std::shared_ptr<MessageHandler> pushed_;
};

} // namespace zu::log
