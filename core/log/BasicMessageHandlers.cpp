/*
 * Provides two building blocks: a stream writer that formats each record with FormatLogLine and
 * writes it under its own mutex, and a level filter that forwards to an inner handler. The writer
 * either borrows a stream or owns it through owned_, while stream_ points at the stream written to
 * in both cases. The standard-stream writers are function-local statics, built once on first use.
 */
#include "log/BasicMessageHandlers.h"

#include <iostream>

namespace zu::log
{

std::shared_ptr<StreamMessageHandler> StreamMessageHandler::Create(std::ostream& stream)
{
    // The stream is borrowed: owned_ stays null and the caller keeps the stream alive.
    return std::shared_ptr<StreamMessageHandler>(new StreamMessageHandler(&stream, nullptr));
}

std::shared_ptr<StreamMessageHandler> StreamMessageHandler::Create(std::unique_ptr<std::ostream> stream)
{
    if (!stream)
    {
        return nullptr;
    }
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
    std::ostream* raw = stream.get();
    return std::shared_ptr<StreamMessageHandler>(new StreamMessageHandler(raw, std::move(stream)));
}

std::shared_ptr<StreamMessageHandler> StreamMessageHandler::GetStdOut()
{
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

std::shared_ptr<FilteredMessageHandler> FilteredMessageHandler::Create(std::shared_ptr<MessageHandler> inner,
                                                                       Level maximum, bool suppressStatus)
{
    if (!inner || maximum == Level::Off)
    {
        return nullptr;
    }
    return std::shared_ptr<FilteredMessageHandler>(
        new FilteredMessageHandler(std::move(inner), maximum, suppressStatus));
}

FilteredMessageHandler::FilteredMessageHandler(std::shared_ptr<MessageHandler> inner, Level maximum,
                                               bool suppressStatus)
    : inner_(std::move(inner)), maximum_(maximum), suppressStatus_(suppressStatus)
{
}

FilteredMessageHandler::~FilteredMessageHandler() = default;

void FilteredMessageHandler::Handle(Level level, std::string_view context, std::string_view message)
{
    // Lower values are more severe, so with maximum Info (2) a Debug (3) record is dropped and a
    // Warning (1) passes.
    if (level != Level::Off && level <= maximum_)
    {
        inner_->Handle(level, context, message);
    }
}

void FilteredMessageHandler::HandleStatus(std::string_view status)
{
    if (!suppressStatus_)
    {
        inner_->HandleStatus(status);
    }
}

} // namespace zu::log
