#pragma once

#include "ZuDelvoExport.h"

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The lens-model library's own small logger, separate from the core's logging:
// one function per level writes a line to standard error when the process-wide
// level lets it through. The level starts at 0, so by default nothing is written.
namespace ZuLogger
{

class ZuLoggerStreamer;

// Exported for programs that load the core library; nothing here creates one.
class ZU_DELVO_API ZuLoggerManagerImpl
{
public:
    ZuLoggerManagerImpl() = default;
    ZuLoggerManagerImpl(const ZuLoggerManagerImpl&) = delete;
    ZuLoggerManagerImpl& operator=(const ZuLoggerManagerImpl&) = delete;
    ~ZuLoggerManagerImpl();

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<ZuLoggerStreamer>> streamers_;
    std::vector<std::array<std::string, 4>> records_;
    std::string fileName_;
    std::fstream file_;
};

// Exported for programs that load the core library; its assignments copy nothing.
class ZU_DELVO_API ZuLoggerStreamer
{
public:
    ZuLoggerStreamer() = default;
    ZuLoggerStreamer(const ZuLoggerStreamer&) = default;
    ZuLoggerStreamer(ZuLoggerStreamer&&) = default;
    ZuLoggerStreamer& operator=(const ZuLoggerStreamer& other);
    ZuLoggerStreamer& operator=(ZuLoggerStreamer&& other);
};

// Each writes "<LEVEL TAG><function name> <number><message>" and ends the line.
// The tag argument names the calling operation and is not written. A null
// message counts as empty.
extern "C"
{
    ZU_DELVO_API void ZuLog_Fatal(const char* tag, const char* message);
    ZU_DELVO_API void ZuLog_Error(const char* tag, const char* message);
    ZU_DELVO_API void ZuLog_Warning(const char* tag, const char* message);
    ZU_DELVO_API void ZuLog_Info(const char* tag, const char* message);
    ZU_DELVO_API void ZuLog_Debug(const char* tag, const char* message);
    ZU_DELVO_API void ZuLog_Trace(const char* tag, const char* message);
}

// Text forms for the library's own callers.
inline void ZuLog_Fatal(const std::string& tag, const std::string& message)
{
    ZuLog_Fatal(tag.c_str(), message.c_str());
}
inline void ZuLog_Error(const std::string& tag, const std::string& message)
{
    ZuLog_Error(tag.c_str(), message.c_str());
}
inline void ZuLog_Warning(const std::string& tag, const std::string& message)
{
    ZuLog_Warning(tag.c_str(), message.c_str());
}
inline void ZuLog_Info(const std::string& tag, const std::string& message)
{
    ZuLog_Info(tag.c_str(), message.c_str());
}
inline void ZuLog_Debug(const std::string& tag, const std::string& message)
{
    ZuLog_Debug(tag.c_str(), message.c_str());
}
inline void ZuLog_Trace(const std::string& tag, const std::string& message)
{
    ZuLog_Trace(tag.c_str(), message.c_str());
}

// Not exported: the level is raised only by code built into the library.
void SetLevel(int level);
int GetLevel();

// "<message> - File <sourcePath> : <line>". The path is source-relative and the
// line a fixed number, so the text does not depend on the build; the numbers
// are part of texts whose readers know them, not lines of today's file.
std::string WithSourceLocation(std::string_view message, std::string_view sourcePath, int line);
// "<message> - File <sourcePath> : <function>": the function that wrote the
// text, which stays true as the file changes.
std::string WithSourceLocation(std::string_view message, std::string_view sourcePath,
                               std::string_view function);

} // namespace ZuLogger
