#pragma once

#include "network/ISession.h"
#include "network/NetworkTypes.h"
#include "network/ServerEndpoint.h"

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace zu::network
{

class SessionCollection;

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
