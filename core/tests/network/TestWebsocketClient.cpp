/*
 * Drives a Beast websocket client on its own io_context: the constructor runs the context on the
 * calling thread until connect and handshake finish, then, unless silent, restarts it with a read
 * chain on the reader_ thread. Received messages and the closed flag live behind mutex_ and wake
 * waiters through changed_. Writes and the close are posted to that context so they run on the
 * thread that runs the reads.
 */
#include "TestWebsocketClient.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/field.hpp>

#include <future>
#include <memory>
#include <utility>

namespace zu::network::testing
{
namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

TestWebsocketClient::TestWebsocketClient(std::uint16_t port, ClientOptions options) : stream_(ioContext_)
{
    Connect(port, options);
    // A failed connect or handshake, or a silent client, leaves no reader thread; a silent client
    // never reads, so its pings go unanswered and the server's sends back up.
    if (!IsConnected() || options.silent)
    {
        return;
    }
    // The run in Connect returned because the context ran out of work, which leaves it stopped;
    // without restart the next run would return at once.
    ioContext_.restart();
    // The first read is queued before the thread starts so that run has work and does not return
    // immediately.
    DoRead();
    reader_ = std::thread([this] { ioContext_.run(); });
}

TestWebsocketClient::~TestWebsocketClient()
{
    Disconnect();
}

void TestWebsocketClient::Connect(std::uint16_t port, const ClientOptions& options)
{
    auto& socket = beast::get_lowest_layer(stream_);
    socket.socket().open(tcp::v4());
    if (options.silent)
    {
        // A 4096-byte receive buffer makes the server's writes to a client that never reads fill
        // up after less data.
        socket.socket().set_option(net::socket_base::receive_buffer_size(4096));
    }
    // The decorator adds an Origin header only when one is set; with nullopt the request carries
    // none.
    stream_.set_option(websocket::stream_base::decorator(
        [origin = options.origin](websocket::request_type& request)
        {
            if (origin)
            {
                request.set(beast::http::field::origin, *origin);
            }
        }));
    // The timer bounds connecting and the handshake together.
    socket.expires_after(DefaultTimeout);
    const tcp::endpoint endpoint(net::ip::make_address_v4("127.0.0.1"), port);
    // A connect error is stored and the handshake skipped; the handshake result, success included,
    // overwrites handshakeError_, so IsConnected is true only when both steps succeeded.
    socket.async_connect(endpoint,
                         [this, port](boost::system::error_code error)
                         {
                             if (error)
                             {
                                 handshakeError_ = error;
                                 return;
                             }
                             stream_.async_handshake(response_, "127.0.0.1:" + std::to_string(port), "/",
                                                     [this](boost::system::error_code handshakeError)
                                                     { handshakeError_ = handshakeError; });
                         });
    // Blocks until the connect and handshake handlers have both finished or the timer has cut them
    // off.
    ioContext_.run();
    // Clears the deadline so later reads on the same stream are not ended by the connect timer.
    socket.expires_never();
}

std::string TestWebsocketClient::GetServerHeader() const
{
    return std::string(response_[beast::http::field::server]);
}

void TestWebsocketClient::DoRead()
{
    stream_.async_read(buffer_,
                       [this](boost::system::error_code error, std::size_t)
                       {
                           {
                               std::lock_guard lock(mutex_);
                               // Any read error, including the server closing, marks the client
                               // closed and ends the chain; a successful read stores the whole
                               // message as text and empties the buffer for the next one.
                               if (error)
                               {
                                   closed_ = true;
                               }
                               else
                               {
                                   messages_.push_back(beast::buffers_to_string(buffer_.data()));
                                   buffer_.consume(buffer_.size());
                               }
                           }
                           changed_.notify_all();
                           if (!error)
                           {
                               // The next read is started only after a successful one, so there is
                               // never more than one read pending.
                               DoRead();
                           }
                       });
}

bool TestWebsocketClient::WaitForMessages(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // Counts are cumulative: a count of 4 waits until four messages have arrived in total, not
    // four more.
    return changed_.wait_for(lock, timeout, [&] { return messages_.size() >= count; });
}

std::vector<std::string> TestWebsocketClient::GetMessages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

bool TestWebsocketClient::WaitUntilClosed(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return closed_; });
}

bool TestWebsocketClient::SendTexts(std::vector<std::string> texts, std::chrono::milliseconds timeout)
{
    // The texts and the promise are shared with the posted chain, which keeps them alive if this
    // call times out and returns false while writes are still pending.
    auto done = std::make_shared<std::promise<bool>>();
    auto written = done->get_future();
    auto shared = std::make_shared<std::vector<std::string>>(std::move(texts));
    net::post(ioContext_, [this, shared, done] { WriteNext(shared, 0, done); });
    return written.wait_for(timeout) == std::future_status::ready && written.get();
}

void TestWebsocketClient::WriteNext(std::shared_ptr<std::vector<std::string>> texts, std::size_t index,
                                    std::shared_ptr<std::promise<bool>> done)
{
    // Past the last text the whole batch succeeded; an empty vector is reported as true at once.
    if (index == texts->size())
    {
        done->set_value(true);
        return;
    }
    // Each write starts from the previous one's completion, keeping a single write outstanding on
    // the stream and the texts in order.
    stream_.async_write(net::buffer((*texts)[index]),
                        [this, texts, index, done](boost::system::error_code error, std::size_t)
                        {
                            if (error)
                            {
                                // The first failed write ends the chain with false and the
                                // remaining texts are not sent.
                                done->set_value(false);
                                return;
                            }
                            WriteNext(texts, index + 1, done);
                        });
}

void TestWebsocketClient::Disconnect()
{
    // With a reader running, the close is posted so the socket is touched only on that thread; it
    // fails the pending read, which sets closed_, ends the chain and lets run return so the join
    // completes.
    if (reader_.joinable())
    {
        net::post(ioContext_, [this] { beast::get_lowest_layer(stream_).close(); });
        reader_.join();
    }
    else
    {
        beast::get_lowest_layer(stream_).close();
    }
}

} // namespace zu::network::testing
