#include "log/Log.h"

#include "log/DefaultHandlerSlot.h"
#include "log/HandlerStack.h"

namespace zu::log
{

std::shared_ptr<MessageHandler> GetDefaultMessageHandler()
{
    return GetDefaultHandlerSlot().Load();
}

void SetDefaultMessageHandler(std::shared_ptr<MessageHandler> handler)
{
    // Creates the initial default first, even when it is replaced at once.
    auto& slot = GetDefaultHandlerSlot();
    if (handler)
    {
        slot.Store(std::move(handler));
    }
}

std::shared_ptr<MessageHandler> GetMessageHandler()
{
    const HandlerStack& stack = GetThreadHandlerStack();
    return stack.empty() ? GetDefaultMessageHandler() : stack.back();
}

void Log(Level level, std::string_view context, std::string_view message)
{
    // The reference keeps the handler alive for the whole call even if it is
    // popped or replaced meanwhile.
    const std::shared_ptr<MessageHandler> handler = GetMessageHandler();
    handler->Handle(level, context, message);
}

void LogStatus(std::string_view status)
{
    const std::shared_ptr<MessageHandler> handler = GetMessageHandler();
    handler->HandleStatus(status);
}

std::string FormatLogLine(Level level, std::string_view context, std::string_view message)
{
    const std::string name = LevelName(level);
    constexpr std::string_view separator = " : ";
    std::string line;
    line.reserve(name.size() + context.size() + message.size() + 2 * separator.size() + 1);
    line.append(name).append(separator).append(context).append(separator).append(message).append("\n");
    return line;
}

} // namespace zu::log
