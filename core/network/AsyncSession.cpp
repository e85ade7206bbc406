/*
 * Default error hooks for asynchronous sessions. Each logs the error's message as an ERROR record
 * under a fixed AsyncSession context rather than the session's name.
 */
#include "network/AsyncSession.h"

#include "log/Log.h"

namespace zu::network
{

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

} // namespace zu::network
