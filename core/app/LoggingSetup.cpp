#include "app/LoggingSetup.h"

#include "log/BasicMessageHandlers.h"
#include "log/FileMessageHandler.h"
#include "log/Log.h"
#include "network/WebsocketMessageHandler.h"
#include "utility/Environment.h"

#include <filesystem>
#include <system_error>

namespace zu::dlvo::app
{
namespace
{
using HandlerSet = log::CompoundMessageHandler::HandlerSet;

constexpr unsigned kLogFolder = 7;

std::shared_ptr<log::AsyncMessageHandler> CreateConsoleMessageHandler()
{
    // The standard-output writer is created first, so its static outlives the worker that writes to it.
    std::shared_ptr<log::StreamMessageHandler> standardOutput = log::StreamMessageHandler::GetStdOut();
    return log::AsyncMessageHandler::Create(std::move(standardOutput));
}

// "<name> Logging".
std::string GetLoggingContext(const std::string& name)
{
    return name + " Logging";
}

void WarnNoLogDirectory(const std::string& name, const std::filesystem::path& folder)
{
    log::Log(log::Level::Warning, GetLoggingContext(name),
             "Could not create Log output directory on disk, path is invalid: " + folder.string() +
                 ". Logs will not be written to disk!");
}

void WarnNoLogFolderVariable(const std::string& name)
{
    log::Log(log::Level::Warning, GetLoggingContext(name),
             "No Log output directory as " + utility::Environment::Get()->GetRootProblem() +
                 ". Logs will not be written to disk!");
}

// Any existing entry counts, whatever its kind; the file output then finds out whether it is usable.
bool ExistsOrCreated(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::exists(folder, error))
    {
        return true;
    }
    const bool created = std::filesystem::create_directories(folder, error);
    return created && !error;
}

// The log folder of the environment joined with name; false, with a WARNING under "<name> Logging",
// when it neither exists nor can be created. An unknown log folder (ZU_DELVO_ROOT_DIR unset) gives
// false too, so nothing is written below the working folder.
bool CreateLogDirectory(const std::string& name, std::filesystem::path& folder)
{
    const std::filesystem::path logRoot = utility::Environment::Get()->GetPath(kLogFolder);
    if (logRoot.empty())
    {
        folder.clear();
        WarnNoLogFolderVariable(name);
        return false;
    }
    folder = logRoot / name;
    if (!ExistsOrCreated(folder))
    {
        WarnNoLogDirectory(name, folder);
        return false;
    }
    return true;
}

// A new log file in the folder, named by the UTC time; logs its path under context once opened. Null
// when it cannot be opened.
std::shared_ptr<log::FileMessageHandler> CreateFileMessageHandler(const std::string& context,
                                                                  const std::filesystem::path& folder)
{
    std::shared_ptr<log::FileMessageHandler> file;
    try
    {
        file = log::FileMessageHandler::Create(folder, "");
    }
    catch (const std::filesystem::filesystem_error&)
    {
        return nullptr;
    }
    if (file != nullptr)
    {
        log::Log(log::Level::Info, context, "Logs will be written to: " + file->GetPath().string());
    }
    return file;
}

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

std::shared_ptr<log::AsyncMessageHandler> GetConsoleMessageHandler()
{
    static const std::shared_ptr<log::AsyncMessageHandler> console = CreateConsoleMessageHandler();
    return console;
}
} // namespace zu::dlvo::app
