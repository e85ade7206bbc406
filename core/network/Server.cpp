#include "network/Server.h"

#include "network/IoThread.h"
#include "network/Listener.h"
#include "network/SessionCollection.h"

#include <boost/asio/ip/address.hpp>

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

} // namespace zu::network
