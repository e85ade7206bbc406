/*
 * Keeps a mutex-guarded set of raw session pointers. Adding a pointer twice keeps one entry, and
 * removing an absent one does nothing. Snapshot turns each pointer into a weak reference while
 * still holding the lock, so a destructor's Remove cannot slip in between.
 */
#include "network/SessionCollection.h"

#include "network/ISession.h"

namespace zu::network
{

void SessionCollection::Add(ISession* session)
{
    std::lock_guard lock(mutex_);
    sessions_.insert(session);
}

void SessionCollection::Remove(ISession* session)
{
    std::lock_guard lock(mutex_);
    sessions_.erase(session);
}

std::vector<std::weak_ptr<ISession>> SessionCollection::Snapshot() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::weak_ptr<ISession>> snapshot;
    snapshot.reserve(sessions_.size());
    for (ISession* session : sessions_)
    {
        snapshot.push_back(session->weak_from_this());
    }
    return snapshot;
}

std::size_t SessionCollection::Size() const
{
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

} // namespace zu::network
