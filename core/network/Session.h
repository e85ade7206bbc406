#pragma once

#include "network/ISession.h"
#include "network/NetworkTypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zu::network
{

class SessionCollection;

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

} // namespace zu::network
