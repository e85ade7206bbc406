#include "ZuCameraModel/ZuLogger.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

// Runs against the shared core library: the six functions are reachable by
// their plain C names, as a C program declares them, and at the library's
// initial level they write nothing.
extern "C"
{
    void ZuLog_Fatal(const char* tag, const char* message);
    void ZuLog_Error(const char* tag, const char* message);
    void ZuLog_Warning(const char* tag, const char* message);
    void ZuLog_Info(const char* tag, const char* message);
    void ZuLog_Debug(const char* tag, const char* message);
    void ZuLog_Trace(const char* tag, const char* message);
}

namespace
{

TEST(ZuLoggerExports, WriteNothingAtTheInitialLevel)
{
    std::ostringstream captured;
    std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
    ZuLog_Fatal("tag", "M");
    ZuLog_Error("tag", "M");
    ZuLog_Warning("tag", "M");
    ZuLog_Info("tag", "M");
    ZuLog_Debug("tag", "M");
    ZuLog_Trace("tag", "M");
    std::cerr.rdbuf(previous);
    EXPECT_EQ(captured.str(), "");
}

TEST(ZuLoggerExports, ExportedClassMembersComeFromTheLibrary)
{
    ZuLogger::ZuLoggerStreamer a;
    ZuLogger::ZuLoggerStreamer b;
    EXPECT_EQ(&(a = b), &a);
    auto* manager = new ZuLogger::ZuLoggerManagerImpl();
    delete manager;
}

} // namespace
