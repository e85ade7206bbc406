#include "network/Server.h"

#include "log/Log.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/socket_base.hpp>
#include <boost/asio/strand.hpp>

#include <exception>
#include <string>
#include <utility>

namespace zu::network
{

Server::Server(ServerEndpoint endpoint, std::shared_ptr<net::io_context> ioContext)
    : endpoint_(std::move(endpoint)), ioContext_(std::move(ioContext)),
      sessions_(std::make_shared<SessionCollection>())
{
}

Server::~Server()
{
    Stop();
}

void Server::Start()
{
    auto factory = GetSessionFactory();
    const tcp::endpoint tcpEndpoint = MakeTcpEndpoint(endpoint_);
    // The pending accept keeps the listener alive; the server holds no reference.
    auto listener = std::make_shared<Listener>(*ioContext_, sessions_, tcpEndpoint, std::move(factory));
    listeningPort_ = listener->GetListeningPort();
    listener->Run();
    StartThreads();
}

void Server::Stop()
{
    ioContext_->stop();
    JoinThreads();
}

void Server::Join()
{
    JoinThreads();
}

std::shared_ptr<SessionCollection> Server::GetSessions() const
{
    return sessions_;
}

tcp::endpoint Server::MakeTcpEndpoint(const ServerEndpoint& endpoint)
{
    ErrorCode error;
    const auto v6 = net::ip::make_address_v6(endpoint.address, error);
    if (!error)
    {
        return {v6, endpoint.port};
    }
    // Throws the parser's system_error for a text that is no address at all.
    return {net::ip::make_address_v4(endpoint.address), endpoint.port};
}

void Server::StartThreads()
{
    threads_.reserve(endpoint_.threads);
    for (std::uint16_t i = 0; i < endpoint_.threads; ++i)
    {
        threads_.emplace_back(RunIoContext, ioContext_);
    }
}

void Server::JoinThreads()
{
    for (auto& thread : threads_)
    {
        if (!thread.joinable())
        {
            continue;
        }
        // Destroyed by the last release of a log handler on one of our own
        // threads: joining it would throw, so it is let go; the context was
        // stopped, so it ends after the current handler.
        if (thread.get_id() == std::this_thread::get_id())
        {
            thread.detach();
        }
        else
        {
            thread.join();
        }
    }
    threads_.clear();
}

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

namespace
{

void LogEscapedException(std::string_view what) noexcept
{
    try
    {
        log::Log(log::Level::Error, "Server::Run", what);
    }
    catch (...)
    {
        // Nothing is left to report with; the thread must go on.
    }
}

} // namespace

void RunIoContext(std::shared_ptr<net::io_context> ioContext) noexcept
{
    for (;;)
    {
        try
        {
            ioContext->run();
            return;
        }
        catch (const std::exception& exception)
        {
            LogEscapedException(exception.what());
        }
        catch (...)
        {
            LogEscapedException("unknown exception");
        }
        if (ioContext->stopped())
        {
            return;
        }
    }
}

} // namespace zu::network
