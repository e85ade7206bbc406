/*
 * Tests WebsocketServer as real clients see it: broadcast order and late joiners, the handshake's
 * Server header, session names and their log records, the Origin check, and the ways a session
 * ends — an oversized read, a client leaving, a full send queue, an idle peer and a missing
 * handshake. Two plain tests cover FormatSessionName and IsLocalHostOrigin alone. Most tests wait
 * on the recorder or on the server's session count, since the server works on its own threads.
 */
#include "ServerFixture.h"

#include "network/OriginPolicy.h"
#include "network/Session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zu::network::testing
{
namespace
{

using log::Level;
using ::testing::ElementsAre;

using WebsocketServerTest = ServerFixture;

TEST(SessionNameTest, NumbersAreZeroPaddedToThreeDigits)
{
    // Numbers below 1000 are padded to three digits, 42 becoming "Session_042"; 1000 keeps all
    // four digits.
    EXPECT_EQ(FormatSessionName(0), "Session_000");
    EXPECT_EQ(FormatSessionName(42), "Session_042");
    EXPECT_EQ(FormatSessionName(999), "Session_999");
    EXPECT_EQ(FormatSessionName(1000), "Session_1000");
}

TEST(OriginPolicyTest, OnlyPagesOfTheLocalHostPass)
{
    struct Case
    {
        const char* origin;
        bool local;
    };
    const std::vector<Case> cases{
        {"http://localhost", true},
        {"http://localhost:8080", true},
        {"https://LOCALHOST:443", true},
        {"http://127.0.0.1:3000", true},
        {"http://[::1]:8080", true},
        {"http://evil.example", false},
        {"http://localhost.evil.example", false},
        {"http://evil.example/localhost", false},
        {"http://127.0.0.1.evil.example", false},
        {"null", false},
        {"", false},
        {"localhost", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsLocalHostOrigin(c.origin), c.local) << c.origin;
    }
}

TEST_F(WebsocketServerTest, EveryClientReceivesBroadcastsInOrderFromItsHandshakeOn)
{
    auto server = StartServer();
    TestWebsocketClient first(server->GetListeningPort());
    TestWebsocketClient second(server->GetListeningPort());
    ASSERT_TRUE(first.IsConnected());
    ASSERT_TRUE(second.IsConnected());
    ASSERT_TRUE(WaitForSessionCount(*server, 2));

    for (const char* text : {"A", "B", "C"})
    {
        // Three broadcasts in a row must reach each client in the order they were sent.
        server->Broadcast(text);
    }
    ASSERT_TRUE(first.WaitForMessages(3));
    ASSERT_TRUE(second.WaitForMessages(3));

    // A client joining after A to C receives only D: earlier broadcasts are not replayed.
    TestWebsocketClient late(server->GetListeningPort());
    ASSERT_TRUE(WaitForSessionCount(*server, 3));
    server->Broadcast("D");

    ASSERT_TRUE(late.WaitForMessages(1));
    // Counts are cumulative, so four means the first three messages plus D.
    ASSERT_TRUE(first.WaitForMessages(4));
    ASSERT_TRUE(second.WaitForMessages(4));
    EXPECT_THAT(first.GetMessages(), ElementsAre("A", "B", "C", "D"));
    EXPECT_THAT(second.GetMessages(), ElementsAre("A", "B", "C", "D"));
    EXPECT_THAT(late.GetMessages(), ElementsAre("D"));
}

TEST_F(WebsocketServerTest, HandshakeAnswerNamesTheServer)
{
    auto server = StartServer();
    TestWebsocketClient client(server->GetListeningPort());
    ASSERT_TRUE(client.IsConnected());
    // The exact Server header the server sets on its handshake answer.
    EXPECT_EQ(client.GetServerHeader(), "Boost.Beast/330WebsocketSession");
}

TEST_F(WebsocketServerTest, SessionsLogAcceptanceAndClosingUnderTheirNames)
{
    auto server = StartServer();
    {
        TestWebsocketClient first(server->GetListeningPort());
        // Waiting for the first session before connecting the second fixes the accept order, so
        // the first client gets the lower number.
        ASSERT_TRUE(WaitForSessionCount(*server, 1));
        TestWebsocketClient second(server->GetListeningPort());
        ASSERT_TRUE(WaitForSessionCount(*server, 2));
    }
    // Sessions log their closing after leaving the collection, so the count of "Closed Session"
    // records is awaited rather than the session count.
    ASSERT_TRUE(WaitForClosedSessions(2));

    std::vector<std::string> accepted;
    std::vector<std::string> closed;
    for (const auto& record : recorder_->Records())
    {
        if (record.level == Level::Info && record.message == "Accepted Session")
        {
            accepted.push_back(record.context);
        }
        if (record.level == Level::Info && record.message == "Closed Session")
        {
            closed.push_back(record.context);
        }
    }
    ASSERT_EQ(accepted.size(), 2u);
    // The number is read from the first context: "Session_017::OnAccept" leaves "017::OnAccept",
    // stoul stops at the colon and gives 17, and the second session must then be Session_018.
    const auto firstNumber = std::stoul(accepted[0].substr(std::string("Session_").size()));
    EXPECT_EQ(accepted[0], FormatSessionName(firstNumber) + "::OnAccept");
    EXPECT_EQ(accepted[1], FormatSessionName(firstNumber + 1) + "::OnAccept");
    // Both sessions close at once, so their closing records may come in either order.
    EXPECT_THAT(closed, ::testing::UnorderedElementsAre(FormatSessionName(firstNumber) + "::~Session",
                                                        FormatSessionName(firstNumber + 1) + "::~Session"));
}

// Session numbers are process-wide, so the first sessions of a process are
// checked in a process of their own.
bool FirstTwoSessionsAreNumberedFromZero()
{
    // This runs in a child process outside the fixture, so it installs its own recorder.
    auto recorder = std::make_shared<RecordingHandler>();
    DefaultHandlerScope defaultHandler(recorder);
    {
        auto server = WebsocketServer::Create(ServerEndpoint{"127.0.0.1", 0, 1});
        TestWebsocketClient first(server->GetListeningPort());
        TestWebsocketClient second(server->GetListeningPort());
        if (!recorder->WaitForCount(Level::Info, "Session_000::OnAccept", 1) ||
            !recorder->WaitForCount(Level::Info, "Session_001::OnAccept", 1))
        {
            return false;
        }
    }
    // By the time the server is gone, each of the two sessions must have logged its closing
    // exactly once.
    return recorder->Count(Level::Info, "Session_000::~Session") == 1 &&
           recorder->Count(Level::Info, "Session_001::~Session") == 1;
}

TEST(WebsocketSessionNamesTest, FirstSessionsOfAProcessAreSession000AndSession001)
{
    // The threadsafe style runs the child by re-executing the test binary for this one test, so
    // the process-wide session counter starts fresh instead of being inherited from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(FirstTwoSessionsAreNumberedFromZero() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(WebsocketServerTest, HandshakeFromAForeignOriginIsRefused)
{
    struct Case
    {
        std::optional<std::string> origin;
        bool accepted;
    };
    // A foreign origin is refused, a local one accepted, and a request without Origin accepted
    // too.
    const std::vector<Case> cases{
        {std::string("http://evil.example"), false},
        {std::string("http://localhost:8080"), true},
        {std::nullopt, true},
    };
    auto server = StartServer();
    std::size_t refusals = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.origin.value_or("no Origin"));
        TestWebsocketClient client(server->GetListeningPort(), ClientOptions{c.origin});
        EXPECT_EQ(client.IsConnected(), c.accepted) << client.GetHandshakeError().message();
        if (!c.accepted)
        {
            ++refusals;
            // refusals counts up across cases, so the wait asks for the running total of OnAccept
            // errors, 1 after the first refused case.
            EXPECT_TRUE(recorder_->WaitForCount(Level::Error, "WebsocketSession::OnAccept", refusals));
            EXPECT_EQ(server->GetSessions()->Size(), 0u);
        }
        else
        {
            EXPECT_TRUE(WaitForSessionCount(*server, 1));
        }
        // Each case ends with no session so the next one starts against an empty server.
        client.Disconnect();
        ASSERT_TRUE(WaitForSessionCount(*server, 0));
    }
}

TEST_F(WebsocketServerTest, WhatAClientSendsIsDiscarded)
{
    auto server = StartServer();
    TestWebsocketClient chatty(server->GetListeningPort());
    ASSERT_TRUE(WaitForSessionCount(*server, 1));

    // 200 texts of 1024 bytes, 204800 bytes in all, are read and discarded by the server: the
    // marker stays the only message the client gets, with no OnRead error.
    ASSERT_TRUE(chatty.SendTexts(std::vector<std::string>(200, std::string(1024, 'x'))));
    server->Broadcast("marker");

    ASSERT_TRUE(chatty.WaitForMessages(1));
    EXPECT_THAT(chatty.GetMessages(), ElementsAre("marker"));
    EXPECT_EQ(recorder_->Count(Level::Error, "WebsocketSession::OnRead"), 0u);
}

TEST_F(WebsocketServerTest, AClientMessageOverTheReadLimitEndsOnlyThatSession)
{
    auto server = StartServer();
    TestWebsocketClient bulky(server->GetListeningPort());
    TestWebsocketClient quiet(server->GetListeningPort());
    ASSERT_TRUE(WaitForSessionCount(*server, 2));

    // 64 * 1024 + 1 = 65537 bytes; the result is not checked because the server may end the
    // connection while the text is being written.
    bulky.SendTexts({std::string(64 * 1024 + 1, 'x')});

    EXPECT_TRUE(bulky.WaitUntilClosed());
    // Only the bulky session ends, with an OnRead error; the quiet one keeps receiving.
    EXPECT_TRUE(recorder_->WaitForCount(Level::Error, "WebsocketSession::OnRead", 1));
    ASSERT_TRUE(WaitForSessionCount(*server, 1));
    server->Broadcast("still here");
    ASSERT_TRUE(quiet.WaitForMessages(1));
    EXPECT_THAT(quiet.GetMessages(), ElementsAre("still here"));
}

TEST_F(WebsocketServerTest, AClientLeavingMidStreamDoesNotDisturbTheOthers)
{
    auto server = StartServer();
    TestWebsocketClient leaving(server->GetListeningPort());
    TestWebsocketClient staying(server->GetListeningPort());
    ASSERT_TRUE(WaitForSessionCount(*server, 2));

    // The leaving client drops after the broadcast with i == 50 (200 / 4); the staying one must
    // still get all 200 records in order.
    constexpr int Count = 200;
    std::vector<std::string> expected;
    for (int i = 0; i < Count; ++i)
    {
        expected.push_back("record " + std::to_string(i));
        server->Broadcast(expected.back());
        if (i == Count / 4)
        {
            leaving.Disconnect();
        }
    }

    ASSERT_TRUE(staying.WaitForMessages(Count));
    EXPECT_EQ(staying.GetMessages(), expected);
    EXPECT_TRUE(WaitForSessionCount(*server, 1));
    // Whichever of the pending read and write notices first reports the loss.
    EXPECT_TRUE(recorder_->WaitFor(
        [](const std::vector<LogRecord>& records)
        {
            return std::any_of(records.begin(), records.end(),
                               [](const LogRecord& record)
                               {
                                   return record.level == Level::Error &&
                                          (record.context == "WebsocketSession::OnRead" ||
                                           record.context == "WebsocketSession::OnWrite");
                               });
        }));
}

TEST_F(WebsocketServerTest, AClientThatNeverReadsIsDroppedWhenItsQueueIsFull)
{
    WebsocketSessionSettings settings;
    // A session may hold at most four queued messages before it is dropped.
    settings.maxQueuedMessages = 4;
    auto server = StartServer(settings);
    TestWebsocketClient silent(server->GetListeningPort(), ClientOptions{std::nullopt, /*silent=*/true});
    TestWebsocketClient reader(server->GetListeningPort());
    ASSERT_TRUE(silent.IsConnected());
    ASSERT_TRUE(WaitForSessionCount(*server, 2));

    // Large messages fill the socket buffers quickly; the reader is kept in step
    // so that only the silent client falls behind.
    const std::string payload(64 * 1024, 'p');
    constexpr std::size_t MaxBroadcasts = 2000;
    std::size_t sent = 0;
    // Stops at the first OnWrite error, the drop, or after 2000 broadcasts of 64 KiB; ASSERT_LT
    // then fails if no drop ever came. Waiting for the reader each round keeps it from falling
    // behind.
    while (sent < MaxBroadcasts && recorder_->Count(Level::Error, "WebsocketSession::OnWrite") == 0)
    {
        server->Broadcast(payload);
        ++sent;
        ASSERT_TRUE(reader.WaitForMessages(sent));
    }
    ASSERT_LT(sent, MaxBroadcasts);
    EXPECT_TRUE(WaitForSessionCount(*server, 1));

    // After the drop the remaining reader still receives new broadcasts.
    server->Broadcast("after the drop");
    ASSERT_TRUE(reader.WaitForMessages(sent + 1));
    EXPECT_EQ(reader.GetMessages().back(), "after the drop");
}

TEST_F(WebsocketServerTest, APeerThatAnswersNoPingsIsDisconnectedAfterTheIdleTimeout)
{
    WebsocketSessionSettings settings;
    // With a 300 ms idle timeout, the silent client answers no pings, so its session ends with an
    // OnRead error and then closes.
    settings.idleTimeout = std::chrono::milliseconds(300);
    auto server = StartServer(settings);
    TestWebsocketClient silent(server->GetListeningPort(), ClientOptions{std::nullopt, /*silent=*/true});
    ASSERT_TRUE(silent.IsConnected());

    EXPECT_TRUE(recorder_->WaitForCount(Level::Error, "WebsocketSession::OnRead", 1));
    EXPECT_TRUE(WaitForClosedSessions(1));
    EXPECT_EQ(server->GetSessions()->Size(), 0u);
}

TEST_F(WebsocketServerTest, AConnectionWithoutHandshakeTimesOut)
{
    WebsocketSessionSettings settings;
    // A bare TCP connection that sends no upgrade request must be ended after 200 ms with an
    // OnAccept error and never join the sessions.
    settings.handshakeTimeout = std::chrono::milliseconds(200);
    auto server = StartServer(settings);

    net::io_context ioContext;
    tcp::socket socket(ioContext);
    socket.connect({net::ip::make_address_v4("127.0.0.1"), server->GetListeningPort()});

    EXPECT_TRUE(recorder_->WaitForCount(Level::Error, "WebsocketSession::OnAccept", 1));
    EXPECT_EQ(server->GetSessions()->Size(), 0u);
}

} // namespace
} // namespace zu::network::testing
