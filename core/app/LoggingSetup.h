#pragma once

#include "app/LogSinkSettings.h"
#include "log/AsyncMessageHandler.h"
#include "log/CompoundMessageHandler.h"

#include <memory>
#include <string>

// The core library's own log handler: a fan-out over the console, a log file per set-up and the
// websocket log stream, each behind its own level filter.
namespace zu::dlvo::app
{
// The fan-out over the enabled outputs; null when an enabled output could not be made (a level of Off,
// a log file that does not open). No output enabled gives a fan-out that writes nothing.
std::shared_ptr<log::CompoundMessageHandler>
CreateMessageHandler(const std::string& name, const LogSinkSettings& file, const LogSinkSettings& console,
                     const LogSinkSettings& websocket, const LogServerEndpoint& endpoint);
std::shared_ptr<log::CompoundMessageHandler> CreateMessageHandler(const std::string& name,
                                                                  const LogSettings& settings);

// Installs CreateMessageHandler's fan-out as this library's default handler; without one the previous
// default stays.
void InitializeLogging(const std::string& name, const LogSinkSettings& file, const LogSinkSettings& console,
                       const LogSinkSettings& websocket, const LogServerEndpoint& endpoint);
void InitializeLogging(const std::string& name, const LogSettings& settings);

// The console output: one asynchronous writer to standard output per process, shared by every
// logging set-up, so there is one console worker thread. Destroyed with the library's statics, after
// writing what is still queued.
std::shared_ptr<log::AsyncMessageHandler> GetConsoleMessageHandler();
} // namespace zu::dlvo::app
