/*
 * Checks that the probe library, reached only through its C functions, keeps a default handler
 * separate from this executable's. It also checks that a handler pushed here on the current thread
 * is not used by the probe. Records reaching the probe's callback land in probeRecords, which the
 * fixture clears before each test; the fixture restores the probe's default after each test.
 */
#include "log/Log.h"

#include "probe/LogProbe.h"
#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/RecordingHandler.h"
#include "zu/testing/StderrCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zu::log
{
namespace
{

using DefaultHandlerGuard = testing::DefaultHandlerScope;
using Record = testing::CapturedLog;
using testing::RecordingHandler;
using testing::StderrCapture;

// The probe's callback is a plain function, so the records it receives are kept in these globals
// under the mutex.
std::mutex probeRecordsMutex;
std::vector<Record> probeRecords;

// The level arrives as an int across the C interface and is cast back, and the C strings are
// copied into the Record.
void RecordProbeRecord(int level, const char* context, const char* message)
{
    const std::lock_guard lock(probeRecordsMutex);
    probeRecords.push_back({static_cast<Level>(level), context, message});
}

// Each test starts with an empty probe recording and the probe's original
// default handler, and leaves it so.
class LibraryIsolationTest : public ::testing::Test
{
protected:
    void SetUp() override { probeRecords.clear(); }
    // Passing nullptr makes the probe reinstall the default it started with, so later tests see
    // its standard-error writer again.
    void TearDown() override { ZuLogProbe_SetDefaultHandler(nullptr); }
};

TEST_F(LibraryIsolationTest, EachLibraryHasItsOwnDefaultHandler)
{
    // Only addresses are compared, because the probe exposes its default as an untyped pointer.
    EXPECT_NE(ZuLogProbe_DefaultHandler(), static_cast<const void*>(GetDefaultMessageHandler().get()));
}

TEST_F(LibraryIsolationTest, ADefaultInstalledInTheProbeDoesNotSeeOurRecords)
{
    auto ours = std::make_shared<RecordingHandler>();
    DefaultHandlerGuard guard(ours);
    ZuLogProbe_SetDefaultHandler(&RecordProbeRecord);

    Log(Level::Info, "executable", "M");
    ZuLogProbe_Log(1, "probe", "M");

    EXPECT_EQ(ours->Records(), (std::vector<Record>{{Level::Info, "executable", "M"}}));
    // The probe's level 1 arrives as Warning, and neither default saw the other side's record.
    EXPECT_EQ(probeRecords, (std::vector<Record>{{Level::Warning, "probe", "M"}}));
}

TEST_F(LibraryIsolationTest, ADefaultInstalledHereDoesNotSeeTheProbesRecords)
{
    const void* probeDefault = ZuLogProbe_DefaultHandler();
    auto ours = std::make_shared<RecordingHandler>();
    DefaultHandlerGuard guard(ours);

    EXPECT_EQ(ZuLogProbe_DefaultHandler(), probeDefault);
    StderrCapture capture;
    ZuLogProbe_Log(0, "probe", "to the probe's own default");
    EXPECT_EQ(ours->Count(), 0u);
    // The probe still has its own default, which writes the ERROR line to standard error instead
    // of reaching ours.
    EXPECT_EQ(capture.Text(), "ERROR : probe : to the probe's own default\n");
}

TEST_F(LibraryIsolationTest, HandlerStacksAreSeparateOnTheSameThread)
{
    auto pushed = std::make_shared<RecordingHandler>();
    ScopedMessageHandler guard(pushed);
    ZuLogProbe_SetDefaultHandler(&RecordProbeRecord);

    // This runs on the same thread, but the probe's handler stack is empty, so its record goes to
    // its default callback.
    ZuLogProbe_Log(2, "probe", "M");

    EXPECT_EQ(pushed->Count(), 0u);
    EXPECT_EQ(probeRecords, (std::vector<Record>{{Level::Info, "probe", "M"}}));
}

} // namespace
} // namespace zu::log
