/*
 * Tests FitThreadName, which cuts a name to 15 bytes without splitting a UTF-8 sequence. It also
 * tests that Runner gives its thread the runnable's name cut that way. The second test reads the
 * name from inside Initialize, which runs on the worker thread.
 */
#include "runnable/ThreadName.h"
#include "runnable/Runner.h"

#include "TestRunnables.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <memory>
#include <string>

namespace zu::runnable
{
namespace
{

TEST(FitThreadName, CutsToFifteenBytesOutsideUtf8Sequences)
{
    struct Case
    {
        std::string name;
        std::string expected;
    };
    // "abcdefghijklmn" is 14 bytes, so the two-byte e-acute would end at byte 16 and is dropped.
    // With 13 bytes before it, the pair ends at byte 15 and stays.
    const Case cases[] = {
        {"", ""},
        {"short", "short"},
        {"exactly15bytes!", "exactly15bytes!"},
        {"AsyncMessageHandler::Worker", "AsyncMessageHan"},
        // "\xc3\xa9" (e-acute) would straddle byte 15: cut before it.
        {"abcdefghijklmn\xc3\xa9z", "abcdefghijklmn"},
        {"abcdefghijklm\xc3\xa9z", "abcdefghijklm\xc3\xa9"},
    };
    for (const auto& [name, expected] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(FitThreadName(name), expected);
    }
}

class NameRecordingRunnable final : public testing::CountingRunnable
{
public:
    explicit NameRecordingRunnable(std::optional<std::string> name) : CountingRunnable(std::move(name)) {}
    // Replaces the counting Initialize, so initializations is not incremented. It records the
    // calling thread's name into a zeroed 32-byte buffer and accepts the start.
    bool Initialize() override
    {
        char buffer[32] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof(buffer));
        threadName = buffer;
        return true;
    }
    std::string threadName;
};

TEST(RunnerThreadName, TheThreadTakesTheRunnablesNameCutToFit)
{
    auto runnable = std::make_shared<NameRecordingRunnable>("A rather long worker name");
    Runner runner(runnable);
    ASSERT_TRUE(runner.Start());
    // "A rather long w" is the first 15 bytes of the runnable's name.
    EXPECT_EQ(runnable->threadName, "A rather long w");
}

} // namespace
} // namespace zu::runnable
