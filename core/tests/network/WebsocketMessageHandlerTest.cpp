/*
 * Checks MakeWebsocketLogDocument, which turns a record into an indented JSON object with a single
 * "log" member, and WebsocketMessageHandler, which sends such documents, and status texts as they
 * are, to every client of its server. Document tests parse the output back with RapidJSON; handler
 * tests connect real TestWebsocketClients and compare the texts they receive, some on a server
 * whose context the test owns.
 */
#include "ServerFixture.h"

#include "log/Log.h"
#include "network/WebsocketMessageHandler.h"
#include "json/RapidJson.h"

#include <boost/system/system_error.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zu::network::testing
{
namespace
{

using log::Level;
using log::MakeWebsocketLogDocument;
using log::WebsocketMessageHandler;
using ::testing::ElementsAre;

// The three fields of a parsed record, all read back as plain text.
struct ParsedRecord
{
    std::string level;
    std::string context;
    std::string message;
};

// Reads a record document back, checking that it has exactly the expected shape.
ParsedRecord ParseRecord(const std::string& document)
{
    rapidjson::Document json;
    json.Parse(document.data(), document.size());
    EXPECT_FALSE(json.HasParseError()) << document;
    // The top level must hold only "log", and that object exactly three members.
    EXPECT_TRUE(json.IsObject() && json.MemberCount() == 1 && json.HasMember("log")) << document;
    const auto& log = json["log"];
    EXPECT_EQ(log.MemberCount(), 3u) << document;
    auto text = [&](const char* key)
    {
        const auto& value = log[key];
        // The explicit length keeps embedded NUL bytes, which the round-trip test relies on.
        return std::string(value.GetString(), value.GetStringLength());
    };
    return {text("level"), text("context"), text("message")};
}

// The exact expected text: four-space indentation, one member per line, and the empty message kept
// as an empty JSON string.
constexpr const char* ListenerWarningDocument = "{\n"
                                                "    \"log\": {\n"
                                                "        \"level\": \"WARNING\",\n"
                                                "        \"context\": \"Listener\",\n"
                                                "        \"message\": \"\"\n"
                                                "    }\n"
                                                "}";

TEST(WebsocketLogDocumentTest, IsTheIndentedLogObject)
{
    EXPECT_EQ(MakeWebsocketLogDocument(Level::Warning, "Listener", ""), ListenerWarningDocument);
}

TEST(WebsocketLogDocumentTest, UnknownLevelsAreInvalid)
{
    // A level value outside the enum's named values is written as "INVALID" rather than rejected.
    EXPECT_EQ(ParseRecord(MakeWebsocketLogDocument(static_cast<Level>(7), "c", "m")).level, "INVALID");
}

TEST(WebsocketLogDocumentTest, EscapedCharactersSurviveTheRoundTrip)
{
    // Quotes, backslashes, a newline, a tab, a control byte and an embedded NUL; the length 8
    // keeps the NUL inside the string. Each text is used as both context and message.
    const std::vector<std::string> texts{"say \"hi\"", "C:\\take\\file", "two\nlines",
                                         std::string("nul\0byte", 8), std::string("\"\\\n\t\x01")};
    for (const auto& text : texts)
    {
        const auto record = ParseRecord(MakeWebsocketLogDocument(Level::Debug, text, text));
        EXPECT_EQ(record.level, "DEBUG");
        EXPECT_EQ(record.context, text);
        EXPECT_EQ(record.message, text);
    }
}

using WebsocketMessageHandlerTest = ServerFixture;

TEST_F(WebsocketMessageHandlerTest, RecordsAndStatusTextsReachEveryClient)
{
    auto handler = WebsocketMessageHandler::Create(StartServer());
    const auto port = handler->GetServer()->GetListeningPort();
    TestWebsocketClient first(port);
    TestWebsocketClient second(port);
    ASSERT_TRUE(WaitForSessionCount(*handler->GetServer(), 2));

    // The record must arrive as exactly ListenerWarningDocument, and the status text unwrapped
    // even though it is not JSON.
    handler->Handle(Level::Warning, "Listener", "");
    handler->HandleStatus("status: 42% {not json}");

    for (auto* client : {&first, &second})
    {
        ASSERT_TRUE(client->WaitForMessages(2));
        // Both clients get the record first and the status second, in the order they were handled.
        EXPECT_THAT(client->GetMessages(), ElementsAre(ListenerWarningDocument, "status: 42% {not json}"));
    }
}

TEST_F(WebsocketMessageHandlerTest, WithoutAServerEverythingIsDropped)
{
    // With a null server a handler is still created, and both kinds of input are dropped without
    // throwing.
    auto handler = WebsocketMessageHandler::Create(std::shared_ptr<WebsocketServer>());
    ASSERT_NE(handler, nullptr);
    handler->Handle(Level::Error, "context", "message");
    handler->HandleStatus("status");
    EXPECT_EQ(handler->GetServer(), nullptr);
}

TEST_F(WebsocketMessageHandlerTest, EachCreatedHandlerRunsAServerOfItsOwn)
{
    // This overload builds its own server, so a non-numeric address throws just as
    // WebsocketServer::Create does.
    EXPECT_THROW(WebsocketMessageHandler::Create("localhost", 0, 1), boost::system::system_error);

    auto earlier = WebsocketMessageHandler::Create("127.0.0.1", 0, 1);
    auto later = WebsocketMessageHandler::Create("127.0.0.1", 0, 1);
    earlier.reset(); // must not stop the later server

    TestWebsocketClient client(later->GetServer()->GetListeningPort());
    ASSERT_TRUE(client.IsConnected());
    ASSERT_TRUE(WaitForSessionCount(*later->GetServer(), 1));
    later->Handle(Level::Info, "Test", "still served");
    ASSERT_TRUE(client.WaitForMessages(1));
    // The Info record reaches the client and its message survives the parse.
    EXPECT_EQ(ParseRecord(client.GetMessages().front()).message, "still served");
}

TEST_F(WebsocketMessageHandlerTest, AsDefaultHandlerAClientSeesItsOwnAcceptance)
{
    auto ioContext = std::make_shared<net::io_context>();
    {
        // The server runs on a context the test holds, so after the scope the test can see whether
        // every other reference to it is gone.
        auto handler = WebsocketMessageHandler::Create(
            WebsocketServer::Create(ServerEndpoint{"127.0.0.1", 0, 2}, ioContext));
        const auto port = handler->GetServer()->GetListeningPort();
        // As default handler, the server's own session records go through the handler to the
        // connected clients.
        DefaultHandlerScope streamed(handler);

        // Nobody is connected yet: this record goes nowhere.
        log::Log(Level::Info, "Test", "before any client");

        TestWebsocketClient client(port);
        // The first message is the record of this client's own acceptance; the earlier record was
        // sent to nobody and is not replayed. The context regex accepts names such as
        // "Session_000::OnAccept" or "Session_1000::OnAccept".
        ASSERT_TRUE(client.WaitForMessages(1));
        const auto record = ParseRecord(client.GetMessages().front());
        EXPECT_EQ(record.level, "INFO");
        EXPECT_THAT(record.context, ::testing::MatchesRegex("Session_[0-9]{3,}::OnAccept"));
        EXPECT_EQ(record.message, "Accepted Session");
    }
    // A record still being logged on an I/O thread may hold the last reference to
    // the handler, so the server can end on that thread; wait until it has let go.
    EXPECT_TRUE(WaitUntil([&] { return ioContext.use_count() == 1; }));
}

} // namespace
} // namespace zu::network::testing
