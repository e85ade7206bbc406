/*
 * Exercises how a WebsocketServer is created, fails and ends: non-numeric addresses, a null
 * io_context, a bind address of another machine, destruction with clients connected, an exception
 * on an I/O thread, release of the last reference on the server's own thread, and a server with
 * zero threads whose context another owner runs. The fixture's recorder is the default handler, so
 * records from the server's threads can be awaited.
 */
#include "ServerFixture.h"

#include <boost/asio/post.hpp>
#include <boost/system/system_error.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace zu::network::testing
{
namespace
{

using log::Level;
using ::testing::ElementsAre;

using ServerLifecycleTest = ServerFixture;

TEST_F(ServerLifecycleTest, AnAddressMustBeNumeric)
{
    // Names are not resolved, so "localhost", free text and the empty string all throw.
    for (const char* address : {"localhost", "not an address", ""})
    {
        EXPECT_THROW(WebsocketServer::Create(ServerEndpoint{address, 0, 1}), boost::system::system_error)
            << address;
    }
}

TEST_F(ServerLifecycleTest, CreateWithoutAContextGivesNull)
{
    // A null context is reported by a null result rather than by an exception.
    EXPECT_EQ(WebsocketServer::Create(ServerEndpoint{"127.0.0.1", 0, 1}, std::shared_ptr<net::io_context>()),
              nullptr);
}

TEST_F(ServerLifecycleTest, AnAddressOfAnotherMachineIsLoggedForTheBindAndTheFirstAccept)
{
    // 192.0.2.1 is reserved for documentation and belongs to no local interface.
    auto server = WebsocketServer::Create(ServerEndpoint{"192.0.2.1", 0, 1});
    ASSERT_NE(server, nullptr);

    // Two Error records under "Listener" are expected, one for the failed bind and one for the
    // first accept.
    EXPECT_TRUE(recorder_->WaitForCount(Level::Error, "Listener", 2));
    // The failed bind leaves the port at 0, and a broadcast with no sessions must do nothing.
    EXPECT_EQ(server->GetListeningPort(), 0);
    server->Broadcast("nobody listens");
    EXPECT_EQ(server->GetSessions()->Size(), 0u);
}

TEST_F(ServerLifecycleTest, DestroyingTheServerClosesItsClientsAndANewServerWorks)
{
    auto server = StartServer();
    TestWebsocketClient first(server->GetListeningPort());
    TestWebsocketClient second(server->GetListeningPort());
    ASSERT_TRUE(WaitForSessionCount(*server, 2));
    // The session collection is kept past the server so the test can see it emptied by the
    // destruction.
    const auto sessions = server->GetSessions();

    server.reset();

    EXPECT_TRUE(first.WaitUntilClosed());
    EXPECT_TRUE(second.WaitUntilClosed());
    EXPECT_EQ(sessions->Size(), 0u);
    const auto records = recorder_->Records();
    // Exactly two "Closed Session" records, one per connected client.
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const LogRecord& record) { return record.message == "Closed Session"; }),
              2);

    // A new server on a fresh port must work after the first one is gone.
    auto again = StartServer();
    TestWebsocketClient client(again->GetListeningPort());
    ASSERT_TRUE(WaitForSessionCount(*again, 1));
    again->Broadcast("again");
    ASSERT_TRUE(client.WaitForMessages(1));
    EXPECT_THAT(client.GetMessages(), ElementsAre("again"));
}

TEST_F(ServerLifecycleTest, AnExceptionOnAnIoThreadIsLoggedAndTheServerGoesOn)
{
    auto ioContext = std::make_shared<net::io_context>();
    auto server = WebsocketServer::Create(ServerEndpoint{"127.0.0.1", 0, 1}, ioContext);
    // The exception escapes a posted handler on the I/O thread; the test expects it logged under
    // "Server::Run" with its own text as the message.
    net::post(*ioContext, [] { throw std::runtime_error("handler failed"); });

    ASSERT_TRUE(recorder_->WaitForCount(Level::Error, "Server::Run", 1));
    const auto records = recorder_->Records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const LogRecord& record) { return record.message == "handler failed"; }));

    // After the exception the same server still accepts and broadcasts.
    TestWebsocketClient client(server->GetListeningPort());
    ASSERT_TRUE(WaitForSessionCount(*server, 1));
    server->Broadcast("alive");
    ASSERT_TRUE(client.WaitForMessages(1));
    EXPECT_THAT(client.GetMessages(), ElementsAre("alive"));
}

TEST_F(ServerLifecycleTest, AServerReleasedOnItsOwnIoThreadLetsThatThreadGo)
{
    auto ioContext = std::make_shared<net::io_context>();
    auto server = WebsocketServer::Create(ServerEndpoint{"127.0.0.1", 0, 1}, ioContext);
    ASSERT_NE(server, nullptr);

    // The last reference goes on the server's own thread, as when a log handler
    // that owns the server is released inside a record logged there.
    net::post(*ioContext, [server = std::move(server)]() mutable { server.reset(); });

    // Passes only when the context has stopped and the test holds its sole remaining reference,
    // showing the server's thread let go of it.
    EXPECT_TRUE(WaitUntil([&] { return ioContext->stopped() && ioContext.use_count() == 1; }));
}

TEST_F(ServerLifecycleTest, WithoutThreadsTheServerWaitsForAnotherOwnerToRunTheContext)
{
    auto ioContext = std::make_shared<net::io_context>();
    // The third endpoint field is 0, so the server starts no threads; the owner thread below must
    // run the context.
    auto server = WebsocketServer::Create(ServerEndpoint{"127.0.0.1", 0, 0}, ioContext);
    std::thread owner([ioContext] { ioContext->run(); });
    // OwnerJoin stops and joins the owner on every exit, including an early return from a failed
    // ASSERT; a still joinable std::thread would call std::terminate when destroyed.
    struct OwnerJoin
    {
        std::shared_ptr<net::io_context> context;
        std::thread& thread;
        ~OwnerJoin()
        {
            context->stop();
            thread.join();
        }
    } ownerJoin{ioContext, owner};

    {
        TestWebsocketClient client(server->GetListeningPort());
        ASSERT_TRUE(WaitForSessionCount(*server, 1));
        server->Broadcast("served by the owner");
        ASSERT_TRUE(client.WaitForMessages(1));
    }
    server.reset(); // stops the shared context, so the owner's run returns
    EXPECT_TRUE(ioContext->stopped());
}

} // namespace
} // namespace zu::network::testing
