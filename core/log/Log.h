#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

// The logging front: the severity of a record, the base of every output, the routing of records to the
// calling thread's current handler and the helpers that write through it.
namespace zu::log
{

// Severity of a record; lower values are more severe. `Off` is only a filter
// setting that lets nothing pass, never the level of a record. Any other value
// may still arrive from outside and is named "INVALID".
enum class Level : std::uint8_t
{
    Error = 0,
    Warning = 1,
    Info = 2,
    Debug = 3,
    Off = 4,
};

// "ERROR", "WARNING", "INFO", "DEBUG", else "INVALID".
std::string LevelName(Level level);

// Parses a configured level: one digit 0-4 is that level, 5-9 give Off; else
// "error", "warning", "info" or "debug" without regard to ASCII case; anything
// else (blanks included) gives Off.
Level LevelFromString(std::string_view text);

// Base of every log output. Texts are views valid for the call only: a
// handler that keeps a record copies them. Implementations must accept calls
// from several threads at once.
class MessageHandler
{
public:
    virtual void Handle(Level level, std::string_view context, std::string_view message) = 0;

    // Raw status texts are not supported by default: an ERROR record saying so
    // goes to the calling thread's current handler.
    virtual void HandleStatus(std::string_view status);

protected:
    // Handlers are owned by shared pointers made for their concrete type, so
    // nothing deletes through the base.
    ~MessageHandler() = default;
};

// Name used by some callers for the same base.
using IMessageHandler = MessageHandler;

// Hands one record to the calling thread's current handler (top of its stack,
// else the process-wide default). No filtering, no formatting; a handler's
// exception reaches the caller.
void Log(Level level, std::string_view context, std::string_view message);

// Hands a raw status text to the current handler's HandleStatus.
void LogStatus(std::string_view status);

// The calling thread's current handler: top of its stack, else the default.
std::shared_ptr<MessageHandler> GetMessageHandler();

// The process-wide default handler of this library. Until replaced it writes
// INFO and more severe records to standard error and drops status texts.
std::shared_ptr<MessageHandler> GetDefaultMessageHandler();

// Replaces the process-wide default handler; safe while other threads log. A
// null handler is ignored, so the default is never null.
void SetDefaultMessageHandler(std::shared_ptr<MessageHandler> handler);

// "<LEVEL> : <context> : <message>\n", nothing escaped.
std::string FormatLogLine(Level level, std::string_view context, std::string_view message);

// The calling thread's handler stack (top at the back), created empty on the
// thread's first use and destroyed with what it holds when the thread ends.
using HandlerStack = std::deque<std::shared_ptr<MessageHandler>>;
HandlerStack& GetThreadHandlerStack();

// Makes a handler the calling thread's current one for the guard's lifetime.
// Guards must end in reverse order of creation and on the thread that made
// them; a null handler is not pushed.
class ScopedMessageHandler
{
public:
    explicit ScopedMessageHandler(std::shared_ptr<MessageHandler> handler);
    ~ScopedMessageHandler();

    ScopedMessageHandler(const ScopedMessageHandler&) = delete;
    ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

private:
    std::shared_ptr<MessageHandler> pushed_;
};

// Collects one message with stream insertions and logs it, as one record,
// when destroyed.
class LogStream
{
public:
    LogStream(Level level, std::string_view context);
    ~LogStream();

    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;

    template <typename T>
    LogStream& operator<<(const T& value)
    {
        stream_ << value;
        return *this;
    }

private:
    Level level_;
    std::string context_;
    std::ostringstream stream_;
};

} // namespace zu::log
