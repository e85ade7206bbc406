#pragma once

#include "network/Session.h"

namespace zu::network
{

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

} // namespace zu::network
