#pragma once

#include "log/Log.h"
#include "runnable/IRunnable.h"
#include "runnable/Runner.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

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

// The runnable behind AsyncMessageHandler: an unbounded queue of copied
// records drained into the inner handler on the runner's thread.
class AsyncMessageHandler::Worker final : public runnable::IRunnable
{
public:
    struct MessageData
    {
        Level level;
        std::string context;
        std::string message;
    };

    explicit Worker(std::shared_ptr<MessageHandler> inner);
    ~Worker() override;

    // Queues a copy of one record; called on the logging threads.
    void Push(Level level, std::string_view context, std::string_view message);

    bool HasWork() override;
    // Drains the queue, including records that arrive meanwhile.
    void Run() override;
    // Writes what is still queued when the runner stops.
    void Finalize() override;

private:
    void Drain();
    void Deliver(const MessageData& record);

    std::atomic<bool> hasWork_{false};
    std::mutex mutex_;
    const std::shared_ptr<MessageHandler> inner_;
    std::deque<std::shared_ptr<MessageData>> queue_;
};

} // namespace zu::log
