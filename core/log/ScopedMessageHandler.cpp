/*
 * Pushes a handler onto the calling thread's handler stack on construction and pops it on
 * destruction. A null handler is skipped in both steps.
 */
#include "log/ScopedMessageHandler.h"

#include "log/HandlerStack.h"

namespace zu::log
{

ScopedMessageHandler::ScopedMessageHandler(std::shared_ptr<MessageHandler> handler)
    : pushed_(std::move(handler))
{
    if (pushed_)
    {
        GetThreadHandlerStack().push_back(pushed_);
    }
}

ScopedMessageHandler::~ScopedMessageHandler()
{
    if (pushed_)
    {
        GetThreadHandlerStack().pop_back();
    }
}

} // namespace zu::log
