#pragma once

#include "network/NetworkTypes.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace zu::network
{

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

} // namespace zu::network
