#pragma once

#include "log/Level.h"
#include "log/LogStream.h"
#include "log/MessageHandler.h"
#include "log/ScopedMessageHandler.h"

#include <memory>
#include <string>
#include <string_view>

namespace zu::log
{

// Hands one record to the calling thread's current handler (top of its stack,
// else the process-wide default). No filtering, no formatting; a handler's
// exception reaches the caller.
void Log(Level level, std::string_view context, std::string_view message);

// Hands a raw status text to the current handler's HandleStatus.
void LogStatus(std::string_view status);

// The calling thread's current handler: top of its stack, else the default.
std::shared_ptr<MessageHandler> GetMessageHandler();

// The process-wide default handler of this library. Until replaced it writes
// INFO and more severe records to standard error and drops status texts.
std::shared_ptr<MessageHandler> GetDefaultMessageHandler();

// Replaces the process-wide default handler; safe while other threads log. A
// null handler is ignored, so the default is never null.
void SetDefaultMessageHandler(std::shared_ptr<MessageHandler> handler);

// "<LEVEL> : <context> : <message>\n", nothing escaped.
std::string FormatLogLine(Level level, std::string_view context, std::string_view message);

} // namespace zu::log
