/*
 * Implements the base session: its name, its logging context, default success and error hooks, and
 * the thread-safe set of live sessions. Run sets options and then starts accepting. OnAccept,
 * OnRead and OnWrite each call the error hook or the success hook depending on the error code. A
 * session joins the shared collection only once accepted and leaves it in its destructor. The
 * collection stores raw pointers, and Snapshot turns them into weak pointers so that callers can
 * lock only the sessions still alive.
 */
#include "network/Session.h"

#include "log/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <utility>

namespace zu::network
{

Session::Session(std::shared_ptr<SessionCollection> sessions)
    : sessions_(std::move(sessions)), name_(NextSessionName())
{
}

Session::~Session()
{
    // Leave the collection first: the record below may be broadcast, and a
    // broadcast must not reach a session that is going away.
    if (sessions_)
    {
        sessions_->Remove(this);
    }
    log::Log(log::Level::Info, Context("~Session"), "Closed Session");
}

void Session::Run()
{
    SetOptions();
    DoAccept();
}

std::string_view Session::GetName() const
{
    return GetSessionName();
}

std::string_view Session::GetSessionName() const
{
    return name_;
}

void Session::OnAcceptError(const ErrorCode& error)
{
    log::Log(log::Level::Error, Context("OnAcceptError"), error.message());
}

void Session::OnReadError(const ErrorCode& error)
{
    log::Log(log::Level::Error, Context("OnReadError"), error.message());
}

void Session::OnReadSuccess() {}

void Session::OnWriteError(const ErrorCode& error)
{
    log::Log(log::Level::Error, Context("OnWriteError"), error.message());
}

void Session::OnWriteSuccess() {}

void Session::OnAccept(ErrorCode error)
{
    if (error)
    {
        OnAcceptError(error);
        return;
    }
    if (sessions_)
    {
        // The session is added only after a successful accept, so a session whose accept failed is
        // never in the collection.
        sessions_->Add(this);
    }
    OnAcceptSuccess();
    log::Log(log::Level::Info, Context("OnAccept"), "Accepted Session");
}

void Session::OnRead(ErrorCode error, std::size_t /*bytes*/)
{
    if (error)
    {
        OnReadError(error);
        return;
    }
    OnReadSuccess();
}

void Session::OnWrite(ErrorCode error, std::size_t /*bytes*/)
{
    if (error)
    {
        OnWriteError(error);
        return;
    }
    OnWriteSuccess();
}

std::string Session::Context(std::string_view operation) const
{
    // For example, the name Session_007 and the operation OnRead give "Session_007::OnRead".
    std::string context(GetSessionName());
    context += "::";
    context += operation;
    return context;
}

void AsyncSession::OnAcceptError(const ErrorCode& error)
{
    log::Log(log::Level::Error, "AsyncSession::OnAccept", error.message());
}

void AsyncSession::OnReadError(const ErrorCode& error)
{
    log::Log(log::Level::Error, "AsyncSession::OnRead", error.message());
}

void AsyncSession::OnWriteError(const ErrorCode& error)
{
    log::Log(log::Level::Error, "AsyncSession::OnWrite", error.message());
}

std::string FormatSessionName(std::uint32_t number)
{
    // Pads the number to at least three digits: 7 gives Session_007 and 1234 gives Session_1234.
    return fmt::format("Session_{:03}", number);
}

std::string NextSessionName()
{
    static std::atomic<std::uint32_t> counter{0};
    // fetch_add returns the old value, so the first session is Session_000. The atomic keeps names
    // unique across threads until the counter wraps.
    return FormatSessionName(counter.fetch_add(1));
}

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
        // weak_from_this is empty if the session isn't owned by a shared pointer, and expired if
        // its last owner is already gone. In either case lock() later yields null.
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
