#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zu::network::testing
{

struct ClientOptions
{
    // Sent as the handshake's Origin header when set.
    std::optional<std::string> origin;
    // A client that never reads: its socket's receive buffer is kept small and
    // nothing answers the server's pings.
    bool silent = false;
};

// A real websocket client on 127.0.0.1. It connects and completes the handshake
// in its constructor, then (unless silent) reads every message on a thread of
// its own. Every wait is bounded.
class TestWebsocketClient
{
public:
    static constexpr std::chrono::seconds DefaultTimeout{10};

    explicit TestWebsocketClient(std::uint16_t port, ClientOptions options = {});
    ~TestWebsocketClient();

    TestWebsocketClient(const TestWebsocketClient&) = delete;
    TestWebsocketClient& operator=(const TestWebsocketClient&) = delete;

    bool IsConnected() const { return !handshakeError_; }
    const boost::system::error_code& GetHandshakeError() const { return handshakeError_; }
    // The Server header of the handshake response.
    std::string GetServerHeader() const;

    bool WaitForMessages(std::size_t count, std::chrono::milliseconds timeout = DefaultTimeout);
    std::vector<std::string> GetMessages() const;
    // Whether the server ended the connection within the timeout.
    bool WaitUntilClosed(std::chrono::milliseconds timeout = DefaultTimeout);

    // Sends the texts one after the other; true when all were written in time.
    bool SendTexts(std::vector<std::string> texts, std::chrono::milliseconds timeout = DefaultTimeout);

    // Drops the connection without a closing handshake.
    void Disconnect();

private:
    void Connect(std::uint16_t port, const ClientOptions& options);
    void DoRead();
    void WriteNext(std::shared_ptr<std::vector<std::string>> texts, std::size_t index,
                   std::shared_ptr<std::promise<bool>> done);

    boost::asio::io_context ioContext_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> stream_;
    boost::beast::flat_buffer buffer_;
    boost::beast::websocket::response_type response_;
    boost::system::error_code handshakeError_;
    std::thread reader_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> messages_;
    bool closed_ = false;
};

} // namespace zu::network::testing
