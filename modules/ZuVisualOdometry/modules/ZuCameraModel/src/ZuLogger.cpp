/*
 * Routes the C logging entry points to standard error, filtered by one process-wide level kept in
 * an atomic so that SetLevel and the ZuLog_ functions may run on different threads. Each ZuLog_
 * function prints only when the level is above its own threshold, from 0 for fatal up to 5 for
 * trace. WriteLine formats every printed line, and WithSourceLocation builds message text for
 * callers to pass in.
 */
#include "ZuCameraModel/ZuLogger.h"

#include <atomic>
#include <iostream>

namespace ZuLogger
{
namespace
{

// Starts at 0, the level at which every ZuLog_ function stays silent.
std::atomic<int> gLevel{0};

void WriteLine(std::string_view levelTag, std::string_view functionName, int number, const char* message)
{
    // The number comes after the function name and a space. The message follows the number with no
    // separator, and a null message prints as empty.
    std::cerr << levelTag << functionName << ' ' << number << (message ? message : "") << '\n';
    std::cerr.flush();
}

} // namespace

ZuLoggerManagerImpl::~ZuLoggerManagerImpl() = default;

// Assignment leaves the target as it was and only returns it.
ZuLoggerStreamer& ZuLoggerStreamer::operator=(const ZuLoggerStreamer&)
{
    return *this;
}

ZuLoggerStreamer& ZuLoggerStreamer::operator=(ZuLoggerStreamer&&)
{
    return *this;
}

void SetLevel(int level)
{
    gLevel.store(level);
}

int GetLevel()
{
    return gLevel.load();
}

std::string WithSourceLocation(std::string_view message, std::string_view sourcePath, int line)
{
    return WithSourceLocation(message, sourcePath, std::string_view(std::to_string(line)));
}

std::string WithSourceLocation(std::string_view message, std::string_view sourcePath,
                               std::string_view function)
{
    std::string text(message);
    text += " - File ";
    text += sourcePath;
    text += " : ";
    text += function;
    return text;
}

extern "C"
{
    // The first argument is never read. At level 1, this is the only one of the six functions that
    // prints.
    void ZuLog_Fatal(const char*, const char* message)
    {
        if (gLevel.load() > 0)
        {
            WriteLine("[FATAL]", "ZuLog_Fatal", 50, message);
        }
    }

    void ZuLog_Error(const char*, const char* message)
    {
        if (gLevel.load() > 1)
        {
            WriteLine("[ERROR]", "ZuLog_Error", 44, message);
        }
    }

    void ZuLog_Warning(const char*, const char* message)
    {
        if (gLevel.load() > 2)
        {
            WriteLine("[WARNING]", "ZuLog_Warning", 38, message);
        }
    }

    // Writes the same level tag as ZuLog_Trace; only the function name differs.
    void ZuLog_Info(const char*, const char* message)
    {
        if (gLevel.load() > 3)
        {
            WriteLine("[TRACE]", "ZuLog_Info", 32, message);
        }
    }

    void ZuLog_Debug(const char*, const char* message)
    {
        if (gLevel.load() > 4)
        {
            WriteLine("[DEBUG]", "ZuLog_Debug", 26, message);
        }
    }

    void ZuLog_Trace(const char*, const char* message)
    {
        if (gLevel.load() > 5)
        {
            WriteLine("[TRACE]", "ZuLog_Trace", 20, message);
        }
    }
}

} // namespace ZuLogger
