/*
 * Turns logging into a queue handoff: Handle copies each record into the shared Worker and wakes
 * the Runner, whose thread drains the queue into the inner handler. The handler and its runner
 * hold the same Worker, so Push on the logging threads and Drain on the runner's thread meet only
 * at the worker's mutex. Create starts the runner before the handler is handed out.
 */
#include "log/AsyncMessageHandler.h"

namespace zu::log
{

std::shared_ptr<AsyncMessageHandler> AsyncMessageHandler::Create(std::shared_ptr<MessageHandler> inner)
{
    if (!inner)
    {
        return nullptr;
    }
    // The constructor is private, so the object is made with new rather than make_shared.
    std::shared_ptr<AsyncMessageHandler> handler(
        new AsyncMessageHandler(std::make_shared<Worker>(std::move(inner))));
    // A runner that does not start yields null, and the handler built above is released here.
    if (!handler->runner_.Start())
    {
        return nullptr;
    }
    return handler;
}

AsyncMessageHandler::AsyncMessageHandler(std::shared_ptr<Worker> worker) : worker_(worker), runner_(worker) {}

AsyncMessageHandler::~AsyncMessageHandler()
{
    runner_.Stop();
}

void AsyncMessageHandler::Handle(Level level, std::string_view context, std::string_view message)
{
    worker_->Push(level, context, message);
    // Woken unconditionally: a test of idle outside the runner's lock could
    // miss a worker that is just deciding to sleep.
    runner_.Wake();
}

AsyncMessageHandler::Worker::Worker(std::shared_ptr<MessageHandler> inner)
    : IRunnable(std::string("AsyncMessageHandler::Worker")), inner_(std::move(inner))
{
}

AsyncMessageHandler::Worker::~Worker() = default;

void AsyncMessageHandler::Worker::Push(Level level, std::string_view context, std::string_view message)
{
    auto record =
        std::make_shared<MessageData>(MessageData{level, std::string(context), std::string(message)});
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(record));
    hasWork_ = true;
}

bool AsyncMessageHandler::Worker::HasWork()
{
    return hasWork_.load();
}

void AsyncMessageHandler::Worker::Run()
{
    Drain();
}

void AsyncMessageHandler::Worker::Finalize()
{
    Drain();
}

void AsyncMessageHandler::Worker::Drain()
{
    std::unique_lock lock(mutex_);
    while (hasWork_)
    {
        const std::shared_ptr<MessageData> record = queue_.front();
        queue_.pop_front();
        // The lock is released while the inner handler writes, so Push on a logging thread does
        // not wait on a slow output.
        lock.unlock();
        Deliver(*record);
        lock.lock();
        if (queue_.empty())
        {
            hasWork_ = false;
        }
    }
}

void AsyncMessageHandler::Worker::Deliver(const MessageData& record)
{
    // One failing record must not stop the output for good.
    try
    {
        inner_->Handle(record.level, record.context, record.message);
    }
    catch (...)
    {
    }
}

} // namespace zu::log
