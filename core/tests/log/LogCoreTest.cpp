/*
 * Tests for the core routing in Log: a process-wide default handler, and a per-thread stack of
 * handlers pushed by ScopedMessageHandler. They also cover delivery of LogStatus to HandleStatus,
 * and LogStream, which collects text and logs it as one record. A record goes to the innermost
 * handler pushed on the calling thread, or to the default when that stack is empty. The helper
 * handlers show what the base class does with status texts and how exceptions from Handle travel.
 */
#include "log/Log.h"

#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/RecordingHandler.h"
#include "zu/testing/StderrCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace zu::log
{
namespace
{

using DefaultHandlerGuard = testing::DefaultHandlerScope;
using Record = testing::CapturedLog;
using testing::RecordingHandler;
using testing::StderrCapture;

// Keeps the base HandleStatus, to see what it logs.
class StatusUnawareHandler final : public MessageHandler
{
public:
    // Records every call, so the test can see the record the base HandleStatus produces.
    void Handle(Level level, std::string_view context, std::string_view message) override
    {
        records.push_back({level, std::string(context), std::string(message)});
    }
    virtual ~StatusUnawareHandler() = default;

    std::vector<Record> records;
};

class ThrowingHandler final : public MessageHandler
{
public:
    // Always throws, to show that Log passes the exception on and LogStream does not.
    void Handle(Level, std::string_view, std::string_view) override { throw std::runtime_error("refused"); }
    virtual ~ThrowingHandler() = default;
};

// This relies on no earlier test having left a different default in place. The built-in default
// drops Debug records and status texts and writes Info and above to standard error.
TEST(DefaultHandler, WritesInfoAndMoreSevereToStandardErrorBeforeSetUp)
{
    StderrCapture capture;
    Log(Level::Debug, "C", "dropped");
    Log(Level::Info, "C", "M");
    Log(Level::Error, "E", "x");
    LogStatus("status texts are dropped");
    EXPECT_EQ(capture.Text(), "INFO : C : M\nERROR : E : x\n");
}

TEST(DefaultHandler, IgnoresANullReplacement)
{
    const auto before = GetDefaultMessageHandler();
    // A null replacement is ignored, so the previous non-null handler stays the default.
    SetDefaultMessageHandler(nullptr);
    EXPECT_EQ(GetDefaultMessageHandler(), before);
    EXPECT_NE(before, nullptr);
}

TEST(DefaultHandler, ReplacementReceivesRecordsOfThreadsWithoutOwnHandler)
{
    auto recorder = std::make_shared<RecordingHandler>();
    {
        DefaultHandlerGuard guard(recorder);
        // With nothing pushed on this thread, the current handler is the default, and it receives
        // even Debug records.
        EXPECT_EQ(GetMessageHandler(), recorder);
        Log(Level::Debug, "C", "M");
    }
    // Leaving the scope puts the previous default back, and the recorder keeps the record it got.
    EXPECT_NE(GetDefaultMessageHandler(), recorder);
    EXPECT_EQ(recorder->Records(), (std::vector<Record>{{Level::Debug, "C", "M"}}));
}

TEST(ScopedMessageHandler, NestedGuardsRouteToInnermostThenOuterThenDefault)
{
    auto fallback = std::make_shared<RecordingHandler>();
    auto outer = std::make_shared<RecordingHandler>();
    auto inner = std::make_shared<RecordingHandler>();
    DefaultHandlerGuard defaultGuard(fallback);
    {
        // Each guard pushes on construction and pops on destruction. Leaving the inner scope
        // therefore makes the outer handler current again, and leaving both falls back to the
        // default.
        ScopedMessageHandler outerGuard(outer);
        {
            ScopedMessageHandler innerGuard(inner);
            EXPECT_EQ(GetMessageHandler(), inner);
            Log(Level::Info, "C", "to inner");
        }
        Log(Level::Info, "C", "to outer");
    }
    Log(Level::Info, "C", "to default");
    EXPECT_EQ(inner->Records(), (std::vector<Record>{{Level::Info, "C", "to inner"}}));
    EXPECT_EQ(outer->Records(), (std::vector<Record>{{Level::Info, "C", "to outer"}}));
    EXPECT_EQ(fallback->Records(), (std::vector<Record>{{Level::Info, "C", "to default"}}));
}

TEST(ScopedMessageHandler, NullHandlerIsNeitherPushedNorPopped)
{
    auto outer = std::make_shared<RecordingHandler>();
    ScopedMessageHandler outerGuard(outer);
    {
        // A null handler is ignored on both push and pop, so the outer guard stays current.
        ScopedMessageHandler nullGuard(nullptr);
        EXPECT_EQ(GetMessageHandler(), outer);
    }
    // Had the null guard popped, the outer handler would be gone.
    EXPECT_EQ(GetMessageHandler(), outer);
}

TEST(Log, LetsTheHandlersExceptionReachTheCaller)
{
    ScopedMessageHandler guard(std::make_shared<ThrowingHandler>());
    // Log does not catch what the handler throws.
    EXPECT_THROW(Log(Level::Error, "C", "M"), std::runtime_error);
}

TEST(Log, StatusWithoutSupportBecomesAnErrorRecordOfTheCurrentHandler)
{
    auto handler = std::make_shared<StatusUnawareHandler>();
    ScopedMessageHandler guard(handler);
    // The base HandleStatus turns a status into an Error record with context MessageHandler and a
    // fixed text, and the raw status itself is lost.
    LogStatus("raw");
    EXPECT_EQ(handler->records,
              (std::vector<Record>{{Level::Error, "MessageHandler",
                                    "Received a status update but it is not currently supported"}}));
}

TEST(Log, StatusGoesToTheCurrentHandlersHandleStatus)
{
    auto recorder = std::make_shared<RecordingHandler>();
    ScopedMessageHandler guard(recorder);
    LogStatus("raw status");
    EXPECT_EQ(recorder->Statuses(), std::vector<std::string>{"raw status"});
    // A handler that supports statuses receives them through HandleStatus, and no record is made.
    EXPECT_TRUE(recorder->Records().empty());
}

TEST(LogStream, LogsTheCollectedTextAsOneRecordWhenDestroyed)
{
    auto recorder = std::make_shared<RecordingHandler>();
    ScopedMessageHandler guard(recorder);
    {
        std::string context = "Stream";
        // The context is copied at construction, so changing the caller's string afterwards does
        // not change the record.
        LogStream stream(Level::Warning, context);
        context = "changed after construction";
        // Everything streamed, including numbers and line feeds, is held until the stream is
        // destroyed, so nothing reaches the handler yet.
        stream << "count " << 3 << '\n' << 2.5 << " done";
        EXPECT_TRUE(recorder->Records().empty());
    }
    {
        // A stream with nothing written still logs one record, with an empty message.
        LogStream empty(Level::Debug, "Empty");
    }
    EXPECT_EQ(recorder->Records(), (std::vector<Record>{{Level::Warning, "Stream", "count 3\n2.5 done"},
                                                        {Level::Debug, "Empty", ""}}));
}

TEST(LogStream, SwallowsTheHandlersExceptionInsteadOfEndingTheProcess)
{
    ScopedMessageHandler guard(std::make_shared<ThrowingHandler>());
    // Destructors are noexcept by default, so an exception escaping the LogStream destructor would
    // call std::terminate; the destructor must swallow it.
    EXPECT_NO_THROW({ LogStream(Level::Error, "C") << "M"; });
}

} // namespace
} // namespace zu::log
