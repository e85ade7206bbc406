#pragma once

#include "log/Log.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

namespace zu::log
{

// Fan-out: hands every record and status text to each member. Members are
// ordered by address, so a handler given twice is held (and called) once.
class CompoundMessageHandler final : public MessageHandler
{
public:
    using HandlerSet = std::set<std::shared_ptr<MessageHandler>>;
    using HandlerList = std::vector<std::shared_ptr<MessageHandler>>;

    // Null when a member is null; an empty set gives a fan-out that does nothing.
    static std::shared_ptr<CompoundMessageHandler> Create(HandlerSet members);
    // Null when the list is empty or a member is null.
    static std::shared_ptr<CompoundMessageHandler> Create(const HandlerList& members);
    static std::shared_ptr<CompoundMessageHandler>
    Create(std::initializer_list<std::shared_ptr<MessageHandler>> members);

    void Handle(Level level, std::string_view context, std::string_view message) override;
    void HandleStatus(std::string_view status) override;
    virtual ~CompoundMessageHandler();

private:
    explicit CompoundMessageHandler(HandlerSet members);

    const HandlerSet members_;
};

} // namespace zu::log
