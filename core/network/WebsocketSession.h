#pragma once

#include "network/AsyncSession.h"
#include "network/NetworkTypes.h"
#include "network/WebsocketSessionSettings.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <queue>
#include <string>

namespace zu::network
{

class SessionCollection;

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

} // namespace zu::network
