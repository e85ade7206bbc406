#pragma once

#include "log/MessageHandler.h"
#include "runnable/Runner.h"

#include <memory>

namespace zu::log
{

// Queues each record and lets a worker thread hand the queued records, one at
// a time and in arrival order, to an inner handler, so a slow output does not
// hold up the threads that log. Status texts are not supported (base
// behaviour). Records still queued when the handler is destroyed are written
// before its thread ends.
class AsyncMessageHandler final : public MessageHandler
{
public:
    class Worker;

    // Null when inner is null or the worker thread does not start.
    static std::shared_ptr<AsyncMessageHandler> Create(std::shared_ptr<MessageHandler> inner);

    void Handle(Level level, std::string_view context, std::string_view message) override;
    virtual ~AsyncMessageHandler();

private:
    explicit AsyncMessageHandler(std::shared_ptr<Worker> worker);

    std::shared_ptr<Worker> worker_;
    runnable::Runner runner_;
};

} // namespace zu::log
