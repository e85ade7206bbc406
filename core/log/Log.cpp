#include "log/Log.h"

#include "log/BasicMessageHandlers.h"

#include <boost/thread/tss.hpp>

#include <array>
#include <mutex>

namespace zu::log
{
namespace
{

constexpr std::array<std::string_view, 4> LevelNames{"ERROR", "WARNING", "INFO", "DEBUG"};

Level LevelFromDigit(char digit)
{
    if (digit < '0' || digit > '9')
    {
        return Level::Off;
    }
    const int value = digit - '0';
    return value <= static_cast<int>(Level::Off) ? static_cast<Level>(value) : Level::Off;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The process-wide default, swapped and read under a lock because it is
// replaced while other threads may be logging through it. (libstdc++ 12's
// std::atomic<std::shared_ptr> unlocks its loads relaxed, which sanitizers
// report as a race.)
class DefaultHandlerSlot
{
public:
    explicit DefaultHandlerSlot(std::shared_ptr<MessageHandler> initial) : handler_(std::move(initial)) {}

    std::shared_ptr<MessageHandler> Load() const
    {
        const std::lock_guard lock(mutex_);
        return handler_;
    }

    void Store(std::shared_ptr<MessageHandler> handler)
    {
        {
            const std::lock_guard lock(mutex_);
            handler_.swap(handler);
        }
        // The previous handler is released outside the lock: its destruction
        // may join a thread that logs.
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<MessageHandler> handler_;
};

// This library's slot, created on first use holding the standard-error writer
// behind an INFO filter that drops status texts.
DefaultHandlerSlot& GetDefaultHandlerSlot()
{
    static DefaultHandlerSlot slot(
        FilteredMessageHandler::Create(StreamMessageHandler::GetStdErr(), Level::Info, true));
    return slot;
}

} // namespace

std::string LevelName(Level level)
{
    const auto index = static_cast<std::size_t>(level);
    return index < LevelNames.size() ? std::string(LevelNames[index]) : std::string("INVALID");
}

Level LevelFromString(std::string_view text)
{
    if (text.empty())
    {
        return Level::Off;
    }
    if (text.size() == 1)
    {
        return LevelFromDigit(text.front());
    }
    const std::string lower = AsciiLower(text);
    for (std::size_t index = 0; index < LevelNames.size(); ++index)
    {
        if (lower == AsciiLower(LevelNames[index]))
        {
            return static_cast<Level>(index);
        }
    }
    return Level::Off;
}

void MessageHandler::HandleStatus(std::string_view)
{
    Log(Level::Error, "MessageHandler", "Received a status update but it is not currently supported");
}

HandlerStack& GetThreadHandlerStack()
{
    static boost::thread_specific_ptr<HandlerStack> stacks;
    HandlerStack* stack = stacks.get();
    if (stack == nullptr)
    {
        stack = new HandlerStack();
        stacks.reset(stack);
    }
    return *stack;
}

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

ScopedMessageHandler::ScopedMessageHandler(std::shared_ptr<MessageHandler> handler)
    : pushed_(std::move(handler))
{
    if (pushed_)
    {
        GetThreadHandlerStack().push_back(pushed_);
    }
}

ScopedMessageHandler::~ScopedMessageHandler()
{
    if (pushed_)
    {
        GetThreadHandlerStack().pop_back();
    }
}

LogStream::LogStream(Level level, std::string_view context) : level_(level), context_(context) {}

LogStream::~LogStream()
{
    // A handler's exception would leave a destructor and end the process.
    try
    {
        Log(level_, context_, stream_.view());
    }
    catch (...)
    {
    }
}

} // namespace zu::log
