#pragma once

#include "log/AsyncMessageHandler.h"

#include <memory>

namespace zu::dlvo::app
{
// The console output: one asynchronous writer to standard output per process, shared by every
// logging set-up, so there is one console worker thread. Destroyed with the library's statics, after
// writing what is still queued.
std::shared_ptr<log::AsyncMessageHandler> GetConsoleMessageHandler();
} // namespace zu::dlvo::app
