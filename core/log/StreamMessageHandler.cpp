/*
 * Writes log records and raw status texts to an output stream that the handler either borrows or
 * owns. Handle formats a line and HandleStatus passes the text through unchanged. Both go through
 * Write, whose mutex serializes output so that records from several threads don't interleave.
 */
#include "log/StreamMessageHandler.h"

#include "log/Log.h"

#include <iostream>

namespace zu::log
{

std::shared_ptr<StreamMessageHandler> StreamMessageHandler::Create(std::ostream& stream)
{
    return std::shared_ptr<StreamMessageHandler>(new StreamMessageHandler(&stream, nullptr));
}

std::shared_ptr<StreamMessageHandler> StreamMessageHandler::Create(std::unique_ptr<std::ostream> stream)
{
    // A null stream yields a null handler, which a ScopedMessageHandler would then not push.
    if (!stream)
    {
        return nullptr;
    }
    // The pointer is taken in a separate statement because, within one call, the move into the
    // parameter may happen before get() is evaluated.
    std::ostream* raw = stream.get();
    return std::shared_ptr<StreamMessageHandler>(new StreamMessageHandler(raw, std::move(stream)));
}

std::shared_ptr<StreamMessageHandler> StreamMessageHandler::GetStdOut()
{
    // As a function-local static, the handler is created once, on the first call, and shared by
    // every caller.
    static const std::shared_ptr<StreamMessageHandler> handler = Create(std::cout);
    return handler;
}

std::shared_ptr<StreamMessageHandler> StreamMessageHandler::GetStdErr()
{
    static const std::shared_ptr<StreamMessageHandler> handler = Create(std::cerr);
    return handler;
}

StreamMessageHandler::StreamMessageHandler(std::ostream* stream, std::unique_ptr<std::ostream> owned)
    : owned_(std::move(owned)), stream_(stream)
{
}

StreamMessageHandler::~StreamMessageHandler() = default;

void StreamMessageHandler::Handle(Level level, std::string_view context, std::string_view message)
{
    Write(FormatLogLine(level, context, message));
}

void StreamMessageHandler::HandleStatus(std::string_view status)
{
    Write(status);
}

void StreamMessageHandler::Write(std::string_view text)
{
    const std::lock_guard lock(mutex_);
    *stream_ << text;
}

} // namespace zu::log
