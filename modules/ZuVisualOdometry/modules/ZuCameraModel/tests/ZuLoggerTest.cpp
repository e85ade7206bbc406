/*
 * Checks the lens-model logger's level filtering and line format through ZuLoggerCapture, which
 * sets the level and redirects std::cerr while in scope. It covers which of the six functions
 * write at each level, the output for empty or null text, the string overloads, and
 * WithSourceLocation, which appends a file and either a line number or a function name.
 */
#include "ZuLoggerCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

using LogFunction = void (*)(const char*, const char*);

// A logger level and the exact text the six functions together must write at it.
struct LevelCase
{
    int level;
    const char* expected;
};

// Every function once, in order of severity, with message "M".
std::string WriteAllLevels(int level)
{
    // Listed from most to least severe, matching the order of lines in the expected texts.
    const LogFunction functions[] = {ZuLogger::ZuLog_Fatal, ZuLogger::ZuLog_Error, ZuLogger::ZuLog_Warning,
                                     ZuLogger::ZuLog_Info,  ZuLogger::ZuLog_Debug, ZuLogger::ZuLog_Trace};
    // Scoped to this function, so the level and cerr are restored before the caller compares the
    // text.
    ZuLoggerCapture capture(level);
    for (LogFunction log : functions)
    {
        // The tag appears in none of the expected lines; each line is the bracketed severity, the
        // function name, a number and the message.
        log("SomeOperation", "M");
    }
    return capture.Text();
}

class LogLevel : public testing::TestWithParam<LevelCase>
{
};

TEST_P(LogLevel, LetsThroughTheFunctionsAboveItsThresholds)
{
    EXPECT_EQ(WriteAllLevels(GetParam().level), GetParam().expected);
}

// Levels -1 and 0 are silent, 1 lets Fatal through, 2 adds Error, 4 adds Warning and Info, and 6
// or any higher value lets all six through.
INSTANTIATE_TEST_SUITE_P(
    ZuLogger, LogLevel,
    testing::Values(
        LevelCase{-1, ""}, LevelCase{0, ""}, LevelCase{1, "[FATAL]ZuLog_Fatal 50M\n"},
        LevelCase{2, "[FATAL]ZuLog_Fatal 50M\n[ERROR]ZuLog_Error 44M\n"},
        LevelCase{4, "[FATAL]ZuLog_Fatal 50M\n[ERROR]ZuLog_Error 44M\n[WARNING]ZuLog_Warning 38M\n"
                     "[TRACE]ZuLog_Info 32M\n"},
        LevelCase{6, "[FATAL]ZuLog_Fatal 50M\n[ERROR]ZuLog_Error 44M\n[WARNING]ZuLog_Warning 38M\n"
                     "[TRACE]ZuLog_Info 32M\n[DEBUG]ZuLog_Debug 26M\n[TRACE]ZuLog_Trace 20M\n"},
        LevelCase{100, "[FATAL]ZuLog_Fatal 50M\n[ERROR]ZuLog_Error 44M\n[WARNING]ZuLog_Warning 38M\n"
                       "[TRACE]ZuLog_Info 32M\n[DEBUG]ZuLog_Debug 26M\n[TRACE]ZuLog_Trace 20M\n"}));

// Holds only if no earlier test in the process leaves the level changed; every capture restores
// it.
TEST(ZuLogger, LevelStartsAtZero)
{
    EXPECT_EQ(ZuLogger::GetLevel(), 0);
}

// An empty message and a null tag and message still write a line that ends straight after the
// number.
TEST(ZuLogger, EmptyOrNullMessageEndsTheLineAtTheNumber)
{
    ZuLoggerCapture capture(6);
    ZuLogger::ZuLog_Error("tag", "");
    ZuLogger::ZuLog_Trace(nullptr, nullptr);
    EXPECT_EQ(capture.Text(), "[ERROR]ZuLog_Error 44\n[TRACE]ZuLog_Trace 20\n");
}

// The std::string overload writes the same line as the C-string form; here the message carries its
// own source suffix.
TEST(ZuLogger, TextFormsWriteTheSameLines)
{
    ZuLoggerCapture capture(6);
    const std::string message = ZuLogger::WithSourceLocation("has not been trained.", "src/Some.cpp", 59);
    ZuLogger::ZuLog_Debug(std::string("Tag"), message);
    EXPECT_EQ(capture.Text(), "[DEBUG]ZuLog_Debug 26has not been trained. - File src/Some.cpp : 59\n");
}

// Given a function name instead of a line number, the name stands after the colon.
TEST(ZuLogger, FunctionTakesThePlaceOfTheLine)
{
    EXPECT_EQ(ZuLogger::WithSourceLocation(" mDistortedLineSegments Is Empty", "src/Some.cpp",
                                           "GetUndistortedSegments"),
              " mDistortedLineSegments Is Empty - File src/Some.cpp : GetUndistortedSegments");
}

// Both copy and move assignment must return the assigned-to object, and the manager must be
// constructible and destructible.
TEST(ZuLogger, ExportedClassesCanBeUsed)
{
    ZuLogger::ZuLoggerStreamer a;
    ZuLogger::ZuLoggerStreamer b;
    EXPECT_EQ(&(a = b), &a);
    EXPECT_EQ(&(a = std::move(b)), &a);
    ZuLogger::ZuLoggerManagerImpl manager;
}

} // namespace
