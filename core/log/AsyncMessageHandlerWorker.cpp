/*
 * Works on two sides of one mutex: Push, on logging threads, appends copied records and raises
 * hasWork_; Drain, used by both Run and Finalize, pops and delivers them in arrival order until it
 * finds the queue empty under the lock.
 */
#include "log/AsyncMessageHandlerWorker.h"

namespace zu::log
{

AsyncMessageHandler::Worker::Worker(std::shared_ptr<MessageHandler> inner)
    : IRunnable(std::string("AsyncMessageHandler::Worker")), inner_(std::move(inner))
{
}

AsyncMessageHandler::Worker::~Worker() = default;

void AsyncMessageHandler::Worker::Push(Level level, std::string_view context, std::string_view message)
{
    // The copy is made before locking, so the critical section holds only the push.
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
        lock.unlock();
        Deliver(*record);
        lock.lock();
        // Cleared only here, under the lock: if B was pushed while A was being delivered, the
        // queue is not empty and the loop goes on to B.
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
