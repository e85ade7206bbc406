/*
 * Runs websocket log-stream sessions and sends texts out to them. A session reads the HTTP upgrade
 * request itself and refuses a disallowed Origin with a 403 reply. Otherwise it completes the
 * handshake and keeps a read pending whose data it discards. Broadcast copies a text once and
 * passes it to each live session's Send, which posts onto the session's strand. OnSend queues the
 * text, and a single DoWrite/OnWriteSuccess chain writes one message at a time. closing_ is set on
 * accept, read and write errors and on an overfull queue; it makes later sends drop and keeps the
 * aborts of the session's own closing out of the log.
 */
#include "network/WebsocketServer.h"

#include "log/Log.h"
#include "network/OriginPolicy.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <fmt/format.h>

#include <string>
#include <utility>

namespace zu::network
{

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace
{

// The value clients have always seen, kept literal on purpose: it must not
// follow the installed Beast version.
constexpr const char* ServerHeaderValue = "Boost.Beast/330WebsocketSession";

} // namespace

// Members are initialised in declaration order, so strand_ reads the socket's executor before
// stream_ takes the socket over.
WebsocketSession::WebsocketSession(std::shared_ptr<SessionCollection> sessions, tcp::socket&& socket,
                                   WebsocketSessionSettings settings)
    : AsyncSession(std::move(sessions)), strand_(socket.get_executor()), settings_(settings),
      stream_(std::move(socket))
{
}

WebsocketSession::~WebsocketSession() = default;

// The cast is valid because the object is always a WebsocketSession. Every handler captures this
// pointer, which keeps the session alive until the handler runs.
std::shared_ptr<WebsocketSession> WebsocketSession::SharedThis()
{
    return std::static_pointer_cast<WebsocketSession>(shared_from_this());
}

bool WebsocketSession::IsOpen() const
{
    return stream_.is_open();
}

void WebsocketSession::SetOptions()
{
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = settings_.handshakeTimeout;
    timeouts.idle_timeout = settings_.idleTimeout;
    // Pings keep a quiet but live client from being dropped for idleness alone.
    timeouts.keep_alive_pings = true;
    stream_.set_option(timeouts);
    // The handshake response carries the same Server header as the refusal.
    stream_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(http::field::server, ServerHeaderValue); }));
    // An incoming message larger than readLimit fails the read and ends in OnReadError.
    stream_.read_message_max(settings_.readLimit);
}

void WebsocketSession::DoAccept()
{
    // Runs the first step on the strand; dispatch may run it at once when already there.
    net::dispatch(strand_, [self = SharedThis()] { self->ReadUpgradeRequest(); });
}

// The upgrade request is read first, so that its Origin can be checked before
// the handshake is answered.
void WebsocketSession::ReadUpgradeRequest()
{
    // Bounds the HTTP read by the handshake timeout; expiry completes the read with an error,
    // which goes to OnAccept.
    beast::get_lowest_layer(stream_).expires_after(settings_.handshakeTimeout);
    // A parser handles one message, so a fresh one is made for this read.
    parser_.emplace();
    http::async_read(stream_.next_layer(), buffer_, *parser_,
                     [self = SharedThis()](ErrorCode error, std::size_t) { self->OnUpgradeRequest(error); });
}

void WebsocketSession::OnUpgradeRequest(ErrorCode error)
{
    if (error)
    {
        OnAccept(error);
        return;
    }
    upgradeRequest_ = parser_->release();
    parser_.reset();
    // buffer_ is reused by the websocket reads, which therefore start empty.
    buffer_.clear();
    const auto origin = upgradeRequest_.find(http::field::origin);
    // A request without an Origin is accepted; one that has an Origin must pass IsLocalHostOrigin.
    if (origin != upgradeRequest_.end() && !IsLocalHostOrigin(origin->value()))
    {
        RefuseHandshake();
        return;
    }
    // From here the websocket stream keeps its own timeouts.
    beast::get_lowest_layer(stream_).expires_never();
    // Beast is given the request already read, so it does not read it again.
    stream_.async_accept(upgradeRequest_,
                         [self = SharedThis()](ErrorCode acceptError) { self->OnAccept(acceptError); });
}

void WebsocketSession::RefuseHandshake()
{
    // refusal_ is a member because the asynchronous write needs it to outlive this call; it
    // answers in the request's HTTP version.
    refusal_ = {http::status::forbidden, upgradeRequest_.version()};
    refusal_.set(http::field::server, ServerHeaderValue);
    refusal_.set(http::field::content_type, "text/plain");
    refusal_.body() = "Origin not allowed\n";
    // The reply says the connection closes and carries a Content-Length computed from the body.
    refusal_.keep_alive(false);
    refusal_.prepare_payload();
    http::async_write(
        stream_.next_layer(), refusal_,
        [self = SharedThis()](ErrorCode, std::size_t)
        {
            // The write's own result is ignored. After shutting the socket down, the failure goes
            // through the usual accept path as ForbiddenOrigin.
            ErrorCode ignored;
            beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
            self->OnAccept(HandshakeError::ForbiddenOrigin);
        });
}

void WebsocketSession::OnAcceptSuccess()
{
    // The session has joined the collection by now, so sends may already be arriving.
    DoRead();
}

void WebsocketSession::OnAcceptError(const ErrorCode& error)
{
    // From here any Send for this session is dropped.
    closing_ = true;
    log::Log(log::Level::Error, "WebsocketSession::OnAccept", error.message());
}

void WebsocketSession::DoRead()
{
    // A pending read lets the stream answer pings and notice the client's close.
    stream_.async_read(buffer_, [self = SharedThis()](ErrorCode error, std::size_t bytes)
                       { self->OnRead(error, bytes); });
}

void WebsocketSession::OnReadSuccess()
{
    // Whatever the client sent is thrown away in full.
    buffer_.consume(buffer_.size());
    DoRead();
}

void WebsocketSession::OnReadError(const ErrorCode& error)
{
    // This is computed before closing_ is set; otherwise every abort, including one not caused by
    // this session, would count as its own.
    const bool ownClosing = IsOwnClosing(error);
    closing_ = true;
    if (!ownClosing)
    {
        log::Log(log::Level::Error, "WebsocketSession::OnRead", error.message());
    }
}

void WebsocketSession::Send(std::shared_ptr<const std::string> message)
{
    // post always queues onto the strand, even from the strand itself, so OnSend never runs inside
    // a caller's stack.
    net::post(strand_, [self = SharedThis(), message = std::move(message)]() mutable
              { self->OnSend(std::move(message)); });
}

void WebsocketSession::OnSend(std::shared_ptr<const std::string> message)
{
    if (closing_)
    {
        return;
    }
    // The count includes the message being written. With maxQueuedMessages 1024 and 1024 waiting,
    // the next send closes the session instead of queuing.
    if (queuedCount_.load() >= settings_.maxQueuedMessages)
    {
        CloseForFullQueue();
        return;
    }
    queue_.push(std::move(message));
    // fetch_add returns the old count. Old 0 gives new 1, so the queue was idle and a write
    // starts. Old 3 gives new 4, so this message waits.
    if (queuedCount_.fetch_add(1) + 1 > 1)
    {
        return; // a write is in flight; OnWriteSuccess continues with this one
    }
    DoWrite();
}

void WebsocketSession::DoWrite()
{
    // An empty queue ends the write chain until OnSend starts it again.
    if (queue_.empty())
    {
        return;
    }
    // The buffer points into the string at the queue's front, which stays queued until this write
    // completes.
    stream_.async_write(net::buffer(*queue_.front()),
                        [self = SharedThis()](ErrorCode error, std::size_t bytes)
                        { self->OnWrite(error, bytes); });
}

void WebsocketSession::OnWriteSuccess()
{
    // The message is popped only after its write finishes, then the count drops and the next
    // message starts.
    queue_.pop();
    queuedCount_.fetch_sub(1);
    DoWrite();
}

void WebsocketSession::OnWriteError(const ErrorCode& error)
{
    const bool ownClosing = IsOwnClosing(error);
    closing_ = true;
    if (!ownClosing)
    {
        log::Log(log::Level::Error, "WebsocketSession::OnWrite", error.message());
    }
}

// A client that stopped reading: its queue would grow without end.
void WebsocketSession::CloseForFullQueue()
{
    // Set first, so new sends drop and the aborts caused by the close below are not logged.
    closing_ = true;
    // The front message is still being written; its buffer must live until the write completes.
    std::queue<std::shared_ptr<const std::string>> inFlight;
    if (!queue_.empty())
    {
        // The count is at its limit, so a write is in flight and the front message is the one
        // being written; only it is kept.
        inFlight.push(std::move(queue_.front()));
    }
    queue_.swap(inFlight);
    // The count now matches the queue: 0 or 1.
    queuedCount_.store(queue_.size());
    // Closing the socket cancels the pending read and write with operation_aborted.
    beast::get_lowest_layer(stream_).close();
    log::Log(log::Level::Error, "WebsocketSession::OnWrite",
             fmt::format("the client does not keep up: {} messages are waiting; closing the session",
                         settings_.maxQueuedMessages));
}

bool WebsocketSession::IsOwnClosing(const ErrorCode& error) const
{
    // Any other error, or an abort this session did not cause, is still logged.
    return closing_ && error == net::error::operation_aborted;
}

WebsocketServer::WebsocketServer(const ServerEndpoint& endpoint, std::shared_ptr<net::io_context> ioContext,
                                 const WebsocketSessionSettings& settings)
    : Server(endpoint, std::move(ioContext)), settings_(settings)
{
}

std::shared_ptr<WebsocketServer> WebsocketServer::Create(const ServerEndpoint& endpoint,
                                                         std::shared_ptr<net::io_context> ioContext,
                                                         const WebsocketSessionSettings& settings)
{
    if (!ioContext)
    {
        // Nothing is started without a context.
        return nullptr;
    }
    // make_shared cannot reach the private constructor, so new is used here.
    std::shared_ptr<WebsocketServer> server(new WebsocketServer(endpoint, std::move(ioContext), settings));
    // The server is started before it is returned, so it may already accept sessions.
    server->Start();
    return server;
}

std::shared_ptr<WebsocketServer> WebsocketServer::Create(const ServerEndpoint& endpoint,
                                                         const WebsocketSessionSettings& settings)
{
    return Create(endpoint, std::make_shared<net::io_context>(), settings);
}

ISession::SessionFactory WebsocketServer::GetSessionFactory()
{
    // The factory copies settings_, and every session receives its own copy.
    return ISession::CreateSessionFactory<WebsocketSession>(settings_);
}

void WebsocketServer::Broadcast(std::string_view text)
{
    const auto message = std::make_shared<const std::string>(text);
    // The snapshot is taken under the collection's lock. A session destroyed since then yields a
    // null lock() and is skipped, as is any session that is not a WebsocketSession.
    for (const auto& weakSession : GetSessions()->Snapshot())
    {
        if (auto session = std::dynamic_pointer_cast<WebsocketSession>(weakSession.lock()))
        {
            session->Send(message);
        }
    }
}

} // namespace zu::network
