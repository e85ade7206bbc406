#include "app/LoggingSetup.h"

#include "app/ConsoleMessageHandler.h"
#include "app/LogDirectory.h"
#include "log/FilteredMessageHandler.h"
#include "log/Log.h"
#include "network/WebsocketMessageHandler.h"

#include <filesystem>

namespace zu::dlvo::app
{
namespace
{
using HandlerSet = log::CompoundMessageHandler::HandlerSet;

std::shared_ptr<log::MessageHandler> Filter(std::shared_ptr<log::MessageHandler> output,
                                            const LogSinkSettings& settings)
{
    return log::FilteredMessageHandler::Create(std::move(output), settings.maximumLevel,
                                               settings.suppressStatus);
}

std::shared_ptr<log::MessageHandler> CreateWebsocketOutput(const LogServerEndpoint& endpoint)
{
    return log::WebsocketMessageHandler::Create(endpoint.address, endpoint.port, endpoint.threadCount);
}

// Adds the file output unless its folder cannot be made; a file that does not open adds a null member,
// which makes the fan-out fail as a whole.
void AddFileOutput(HandlerSet& handlers, const std::string& name, const LogSinkSettings& settings)
{
    std::filesystem::path folder;
    if (!CreateLogDirectory(name, folder))
    {
        return;
    }
    handlers.insert(Filter(CreateFileMessageHandler(GetLoggingContext(name), folder), settings));
}
} // namespace

std::shared_ptr<log::CompoundMessageHandler>
CreateMessageHandler(const std::string& name, const LogSinkSettings& file, const LogSinkSettings& console,
                     const LogSinkSettings& websocket, const LogServerEndpoint& endpoint)
{
    HandlerSet handlers;
    if (console.enabled)
    {
        handlers.insert(Filter(GetConsoleMessageHandler(), console));
    }
    if (websocket.enabled)
    {
        handlers.insert(Filter(CreateWebsocketOutput(endpoint), websocket));
    }
    if (file.enabled)
    {
        AddFileOutput(handlers, name, file);
    }
    return log::CompoundMessageHandler::Create(std::move(handlers));
}

std::shared_ptr<log::CompoundMessageHandler> CreateMessageHandler(const std::string& name,
                                                                  const LogSettings& settings)
{
    return CreateMessageHandler(name, settings.file, settings.console, settings.websocket, settings.endpoint);
}

void InitializeLogging(const std::string& name, const LogSinkSettings& file, const LogSinkSettings& console,
                       const LogSinkSettings& websocket, const LogServerEndpoint& endpoint)
{
    if (std::shared_ptr<log::CompoundMessageHandler> handler =
            CreateMessageHandler(name, file, console, websocket, endpoint))
    {
        log::SetDefaultMessageHandler(std::move(handler));
    }
}

void InitializeLogging(const std::string& name, const LogSettings& settings)
{
    InitializeLogging(name, settings.file, settings.console, settings.websocket, settings.endpoint);
}
} // namespace zu::dlvo::app
