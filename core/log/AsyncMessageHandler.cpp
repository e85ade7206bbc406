#include "log/AsyncMessageHandler.h"

#include "log/AsyncMessageHandlerWorker.h"

namespace zu::log
{

std::shared_ptr<AsyncMessageHandler> AsyncMessageHandler::Create(std::shared_ptr<MessageHandler> inner)
{
    if (!inner)
    {
        return nullptr;
    }
    std::shared_ptr<AsyncMessageHandler> handler(
        new AsyncMessageHandler(std::make_shared<Worker>(std::move(inner))));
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

} // namespace zu::log
