/*
 * Runs an I/O context on a server thread. Every exception that a handler lets escape is logged and
 * swallowed, and the context is run again until it is stopped.
 */
#include "network/IoThread.h"

#include "log/Log.h"

#include <exception>
#include <string>
#include <utility>

namespace zu::network
{
namespace
{

void LogEscapedException(std::string_view what) noexcept
{
    try
    {
        log::Log(log::Level::Error, "Server::Run", what);
    }
    catch (...)
    {
        // Nothing is left to report with; the thread must go on.
    }
}

} // namespace

void RunIoContext(std::shared_ptr<net::io_context> ioContext) noexcept
{
    for (;;)
    {
        try
        {
            ioContext->run();
            return;
        }
        catch (const std::exception& exception)
        {
            LogEscapedException(exception.what());
        }
        catch (...)
        {
            LogEscapedException("unknown exception");
        }
        // A handler that throws makes run() return early, so the loop repeats only if stop() was
        // not called.
        if (ioContext->stopped())
        {
            return;
        }
    }
}

} // namespace zu::network
