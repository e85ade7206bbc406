#pragma once

#include "log/Log.h"

#include <memory>
#include <mutex>
#include <ostream>

// The outputs both libraries carry: a writer on a narrow stream and a level filter, the two the default
// handler is made of.
namespace zu::log
{

// Writes each record as one whole log line to a narrow output stream, without
// flushing; status texts are written unchanged, without a line feed.
class StreamMessageHandler final : public MessageHandler
{
public:
    // A writer on a stream that the caller keeps alive.
    static std::shared_ptr<StreamMessageHandler> Create(std::ostream& stream);
    // A writer that owns its stream; null when the stream is null.
    static std::shared_ptr<StreamMessageHandler> Create(std::unique_ptr<std::ostream> stream);

    // Process-wide writers on the standard streams (same pointer on every call).
    static std::shared_ptr<StreamMessageHandler> GetStdOut();
    static std::shared_ptr<StreamMessageHandler> GetStdErr();

    void Handle(Level level, std::string_view context, std::string_view message) override;
    void HandleStatus(std::string_view status) override;
    virtual ~StreamMessageHandler();

private:
    StreamMessageHandler(std::ostream* stream, std::unique_ptr<std::ostream> owned);

    void Write(std::string_view text);

    std::unique_ptr<std::ostream> owned_;
    std::ostream* const stream_;
    // Standard streams do not lock: concurrent lines would interleave.
    std::mutex mutex_;
};

// Level filter in front of another handler: passes records whose level is
// not Off and not above the maximum, and status texts unless suppressed.
class FilteredMessageHandler final : public MessageHandler
{
public:
    // Null when inner is null or maximum is Off.
    static std::shared_ptr<FilteredMessageHandler> Create(std::shared_ptr<MessageHandler> inner,
                                                          Level maximum, bool suppressStatus);

    void Handle(Level level, std::string_view context, std::string_view message) override;
    void HandleStatus(std::string_view status) override;
    virtual ~FilteredMessageHandler();

private:
    FilteredMessageHandler(std::shared_ptr<MessageHandler> inner, Level maximum, bool suppressStatus);

    const std::shared_ptr<MessageHandler> inner_;
    const Level maximum_;
    const bool suppressStatus_;
};

} // namespace zu::log
