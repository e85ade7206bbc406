/*
 * Sets up a TCP acceptor and runs an accept loop. Each accepted socket goes to the session
 * factory, the new session's Run starts it, and only then is the next accept queued. The handler
 * of the pending accept holds a shared pointer to the listener, so the loop keeps the listener
 * alive, and an accept error ends both the loop and the listener.
 */
#include "network/Listener.h"

#include "log/Log.h"

#include <boost/asio/socket_base.hpp>
#include <boost/asio/strand.hpp>

#include <utility>

namespace zu::network
{
namespace
{

void LogListenerError(const ErrorCode& error)
{
    log::Log(log::Level::Error, "Listener", error.message());
}

} // namespace

Listener::Listener(net::io_context& ioContext, std::shared_ptr<SessionCollection> sessions,
                   const tcp::endpoint& endpoint, ISession::SessionFactory sessionFactory)
    : ioContext_(ioContext), sessions_(std::move(sessions)), acceptor_(ioContext),
      sessionFactory_(std::move(sessionFactory))
{
    Prepare(endpoint);
}

void Listener::Prepare(const tcp::endpoint& endpoint)
{
    ErrorCode error;
    acceptor_.open(endpoint.protocol(), error);
    if (!error)
    {
        // reuse_address lets the port be bound again while connections from an earlier run linger.
        acceptor_.set_option(net::socket_base::reuse_address(true), error);
    }
    if (!error)
    {
        acceptor_.bind(endpoint, error);
    }
    if (!error)
    {
        acceptor_.listen(net::socket_base::max_listen_connections, error);
    }
    if (error)
    {
        LogListenerError(error);
        return;
    }
    // local_endpoint reports the actual port, for example the one the system chose when the
    // endpoint asked for 0.
    listeningPort_ = acceptor_.local_endpoint(error).port();
}

void Listener::Run()
{
    DoAccept();
}

void Listener::DoAccept()
{
    // Each connection gets a strand of its own, so its handlers never run concurrently.
    acceptor_.async_accept(net::make_strand(ioContext_),
                           [self = shared_from_this()](ErrorCode error, tcp::socket socket)
                           { self->OnAccept(error, std::move(socket)); });
}

void Listener::OnAccept(ErrorCode error, tcp::socket socket)
{
    if (error)
    {
        LogListenerError(error);
        return;
    }
    sessionFactory_(sessions_, std::move(socket))->Run();
    DoAccept();
}

} // namespace zu::network
