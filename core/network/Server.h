#pragma once

#include "network/Session.h"

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zu::network
{

// Where a server listens and how many threads run its I/O context.
struct ServerEndpoint
{
    // A numeric IPv6 or IPv4 address, for example "127.0.0.1"; host names are refused.
    std::string address;
    // 0 lets the system pick a free port.
    std::uint16_t port = 0;
    // Threads that run the I/O context; 0 leaves that to another owner of the context.
    std::uint16_t threads = 0;
};

// The body of a server's I/O thread. An exception escaping a handler is logged
// and the context is run again unless it was stopped: it must never end the
// process. The thread shares the context, so the context outlives a thread that
// was detached because its server was destroyed on it.
void RunIoContext(std::shared_ptr<net::io_context> ioContext) noexcept;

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

// A TCP server that knows nothing of protocols: its subclass supplies the
// sessions. Threads of its own run the I/O context.
class Server
{
public:
    // Stops the I/O context (and with it every other user of the same context)
    // and joins the threads.
    virtual ~Server();

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    virtual ISession::SessionFactory GetSessionFactory() = 0;

    // Listens and starts the threads. An address that is no numeric IPv6 or IPv4
    // address raises boost::system::system_error; listening failures are only logged.
    void Start();
    // Stops the I/O context and joins the threads.
    void Stop();
    // Joins the threads without stopping the I/O context.
    void Join();

    std::shared_ptr<SessionCollection> GetSessions() const;
    const ServerEndpoint& GetEndpoint() const { return endpoint_; }
    // The port listened on since Start, 0 when listening failed.
    std::uint16_t GetListeningPort() const { return listeningPort_; }

protected:
    Server(ServerEndpoint endpoint, std::shared_ptr<net::io_context> ioContext);

private:
    static tcp::endpoint MakeTcpEndpoint(const ServerEndpoint& endpoint);
    void StartThreads();
    void JoinThreads();

    ServerEndpoint endpoint_;
    std::shared_ptr<net::io_context> ioContext_;
    std::shared_ptr<SessionCollection> sessions_;
    std::vector<std::thread> threads_;
    std::uint16_t listeningPort_ = 0;
};

} // namespace zu::network
