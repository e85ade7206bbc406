#pragma once

#include "network/Server.h"
#include "network/Session.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>

namespace zu::network
{

// Limits of one websocket session. The defaults are the shipped values; tests
// shorten the timeouts and the queue so that they finish quickly.
struct WebsocketSessionSettings
{
    // Covers reading the upgrade request and answering it.
    std::chrono::steady_clock::duration handshakeTimeout = std::chrono::seconds(30);
    // A peer silent for this long (pings unanswered) is disconnected.
    std::chrono::steady_clock::duration idleTimeout = std::chrono::seconds(300);
    // Messages waiting for one client; a client that falls this far behind is dropped
    // rather than letting the server's memory grow without end.
    std::size_t maxQueuedMessages = 1024;
    // Largest message a client may send; what clients send is discarded anyway.
    std::size_t readLimit = 64 * 1024;
};

// A websocket session that sends queued texts to its client and discards
// whatever the client sends. Everything but Send runs on the session's strand.
class WebsocketSession final : public AsyncSession
{
public:
    // The socket's executor must be a strand: it becomes the session's.
    WebsocketSession(std::shared_ptr<SessionCollection> sessions, tcp::socket&& socket,
                     WebsocketSessionSettings settings = {});
    ~WebsocketSession() override;

    // Queues one message; safe from any thread. Messages for a session that is
    // closing are dropped.
    void Send(std::shared_ptr<const std::string> message);

    bool IsOpen() const override;
    void SetOptions() override;
    void DoAccept() override;
    void OnAcceptSuccess() override;
    void OnAcceptError(const ErrorCode& error) override;
    void OnReadError(const ErrorCode& error) override;
    void OnReadSuccess() override;
    void OnWriteError(const ErrorCode& error) override;
    void OnWriteSuccess() override;
    void DoRead() override;
    void DoWrite() override;

private:
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;

    std::shared_ptr<WebsocketSession> SharedThis();
    void ReadUpgradeRequest();
    void OnUpgradeRequest(ErrorCode error);
    void RefuseHandshake();
    void OnSend(std::shared_ptr<const std::string> message);
    void CloseForFullQueue();
    // Errors that only echo our own closing of the socket are not worth a record.
    bool IsOwnClosing(const ErrorCode& error) const;

    const net::any_io_executor strand_;
    const WebsocketSessionSettings settings_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
    Request upgradeRequest_;
    boost::beast::http::response<boost::beast::http::string_body> refusal_;
    std::queue<std::shared_ptr<const std::string>> queue_;
    std::atomic<std::size_t> queuedCount_{0};
    bool closing_ = false;
};

// Streams texts to every connected websocket client.
class WebsocketServer final : public Server
{
public:
    // Null when the context is null; otherwise the server, already started.
    static std::shared_ptr<WebsocketServer> Create(const ServerEndpoint& endpoint,
                                                   std::shared_ptr<net::io_context> ioContext,
                                                   const WebsocketSessionSettings& settings = {});
    // The same on an I/O context of its own.
    static std::shared_ptr<WebsocketServer> Create(const ServerEndpoint& endpoint,
                                                   const WebsocketSessionSettings& settings = {});

    ISession::SessionFactory GetSessionFactory() override;

    // Queues the text for every session whose handshake has succeeded. The text
    // is copied once and shared by all of them.
    void Broadcast(std::string_view text);

private:
    WebsocketServer(const ServerEndpoint& endpoint, std::shared_ptr<net::io_context> ioContext,
                    const WebsocketSessionSettings& settings);

    WebsocketSessionSettings settings_;
};

} // namespace zu::network
