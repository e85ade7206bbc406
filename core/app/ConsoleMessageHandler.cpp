#include "app/ConsoleMessageHandler.h"

#include "log/StreamMessageHandler.h"

namespace zu::dlvo::app
{
namespace
{
std::shared_ptr<log::AsyncMessageHandler> CreateConsoleMessageHandler()
{
    // The standard-output writer is created first, so its static outlives the worker that writes to it.
    std::shared_ptr<log::StreamMessageHandler> standardOutput = log::StreamMessageHandler::GetStdOut();
    return log::AsyncMessageHandler::Create(std::move(standardOutput));
}
} // namespace

std::shared_ptr<log::AsyncMessageHandler> GetConsoleMessageHandler()
{
    static const std::shared_ptr<log::AsyncMessageHandler> console = CreateConsoleMessageHandler();
    return console;
}
} // namespace zu::dlvo::app
