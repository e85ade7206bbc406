#pragma once

#include "log/Level.h"

#include <string_view>

namespace zu::log
{

// Base of every log output. Texts are views valid for the call only: a
// handler that keeps a record copies them. Implementations must accept calls
// from several threads at once.
class MessageHandler
{
public:
    virtual void Handle(Level level, std::string_view context, std::string_view message) = 0;

    // Raw status texts are not supported by default: an ERROR record saying so
    // goes to the calling thread's current handler.
    virtual void HandleStatus(std::string_view status);

protected:
    // Handlers are owned by shared pointers made for their concrete type, so
    // nothing deletes through the base.
    ~MessageHandler() = default;
};

// Name used by some callers for the same base.
using IMessageHandler = MessageHandler;

} // namespace zu::log
