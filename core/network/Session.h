#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zu::network
{

namespace net = boost::asio;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;

class SessionCollection;

// One accepted connection. Sessions are held by shared pointers; every pending
// asynchronous operation holds one, which keeps the session alive.
class ISession : public std::enable_shared_from_this<ISession>
{
public:
    // Makes the session for an accepted socket; the socket's executor is the session's strand.
    using SessionFactory = std::function<std::shared_ptr<ISession>(
        std::shared_ptr<SessionCollection> sessions, tcp::socket&& socket)>;

    virtual ~ISession() = default;

    virtual void Run() = 0;
    virtual std::string_view GetName() const = 0;

    // A factory of SessionType sessions; extra arguments are copied into every session made.
    template <typename SessionType, typename... Args>
    static SessionFactory CreateSessionFactory(Args... args)
    {
        return [args...](std::shared_ptr<SessionCollection> sessions,
                         tcp::socket&& socket) -> std::shared_ptr<ISession>
        { return std::make_shared<SessionType>(std::move(sessions), std::move(socket), args...); };
    }
};

// The live sessions of one server, shared between the logging threads that
// broadcast and the I/O threads that run the sessions. It holds plain pointers:
// a session adds itself after its handshake and removes itself in its destructor.
class SessionCollection
{
public:
    void Add(ISession* session);
    void Remove(ISession* session);

    // Weak references to every session present now. A session whose destructor
    // has begun yields an expired reference, never a dangling one.
    std::vector<std::weak_ptr<ISession>> Snapshot() const;

    std::size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::unordered_set<ISession*> sessions_;
};

// The steps every session goes through: options, handshake, then reading and
// writing. Subclasses start the asynchronous steps and bind their completions
// to OnAccept, OnRead and OnWrite, which dispatch to the virtual outcomes.
class Session : public ISession
{
public:
    // A null collection is allowed: the session then is never broadcast to.
    explicit Session(std::shared_ptr<SessionCollection> sessions);
    ~Session() override;

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // SetOptions, then DoAccept.
    void Run() override;
    std::string_view GetName() const override;

    virtual std::string_view GetSessionName() const;
    virtual bool IsOpen() const = 0;
    virtual void SetOptions() = 0;
    virtual void DoAccept() = 0;
    virtual void OnAcceptSuccess() = 0;
    virtual void OnAcceptError(const ErrorCode& error);
    virtual void OnReadError(const ErrorCode& error);
    virtual void OnReadSuccess();
    virtual void OnWriteError(const ErrorCode& error);
    virtual void OnWriteSuccess();

protected:
    // On success the session joins the collection before "Accepted Session" is
    // logged, so a client watching the log sees its own acceptance.
    void OnAccept(ErrorCode error);
    void OnRead(ErrorCode error, std::size_t bytes);
    void OnWrite(ErrorCode error, std::size_t bytes);

    // "<name>::<operation>", the context of this session's records.
    std::string Context(std::string_view operation) const;

private:
    std::shared_ptr<SessionCollection> sessions_;
    std::string name_;
};

// A session that reads and writes asynchronously; its failures are logged
// under "AsyncSession::..." unless a subclass says more.
class AsyncSession : public Session
{
public:
    using Session::Session;

    void OnAcceptError(const ErrorCode& error) override;
    void OnReadError(const ErrorCode& error) override;
    void OnReadSuccess() override = 0;
    void OnWriteError(const ErrorCode& error) override;
    void OnWriteSuccess() override = 0;

    virtual void DoRead() = 0;
    virtual void DoWrite() = 0;
};

// "Session_" and the number, zero-padded to at least three digits: Session_007, Session_1000.
std::string FormatSessionName(std::uint32_t number);

// The name of the next session constructed in this process; numbers start at 0.
std::string NextSessionName();

} // namespace zu::network
