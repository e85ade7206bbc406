#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace zu::network
{

class ISession;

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

} // namespace zu::network
