#pragma once

#include "network/ISession.h"
#include "network/NetworkTypes.h"

#include <cstdint>
#include <memory>

namespace zu::network
{

class SessionCollection;

// Accepts connections on one endpoint and hands each socket, on a strand of
// its own, to a new session. It lives as long as an accept is pending.
class Listener : public std::enable_shared_from_this<Listener>
{
public:
    // Opens, configures, binds and listens; a failing step is logged under
    // "Listener" and leaves the rest undone, and the first accept then fails.
    Listener(net::io_context& ioContext, std::shared_ptr<SessionCollection> sessions,
             const tcp::endpoint& endpoint, ISession::SessionFactory sessionFactory);

    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void Run();

    // The port listened on, 0 when listening failed. Useful when the system picked it.
    std::uint16_t GetListeningPort() const { return listeningPort_; }

private:
    void Prepare(const tcp::endpoint& endpoint);
    void DoAccept();
    void OnAccept(ErrorCode error, tcp::socket socket);

    net::io_context& ioContext_;
    std::shared_ptr<SessionCollection> sessions_;
    tcp::acceptor acceptor_;
    ISession::SessionFactory sessionFactory_;
    std::uint16_t listeningPort_ = 0;
};

} // namespace zu::network
