#pragma once

#include "log/MessageHandler.h"

#include <deque>
#include <memory>

namespace zu::log
{

// The calling thread's handler stack (top at the back), created empty on the
// thread's first use and destroyed with what it holds when the thread ends.
using HandlerStack = std::deque<std::shared_ptr<MessageHandler>>;
HandlerStack& GetThreadHandlerStack();

} // namespace zu::log
