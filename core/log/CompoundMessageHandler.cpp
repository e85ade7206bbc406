/*
 * Fans each record and status text out to a fixed set of handlers, calling them in the set's
 * order. Every Create overload ends in the HandlerSet one, which rejects null members before the
 * private constructor stores the set.
 */
#include "log/CompoundMessageHandler.h"

#include <algorithm>

namespace zu::log
{
namespace
{

template <typename Range>
bool HasNullMember(const Range& members)
{
    return std::any_of(members.begin(), members.end(), [](const auto& member) { return member == nullptr; });
}

} // namespace

std::shared_ptr<CompoundMessageHandler> CompoundMessageHandler::Create(HandlerSet members)
{
    if (HasNullMember(members))
    {
        return nullptr;
    }
    return std::shared_ptr<CompoundMessageHandler>(new CompoundMessageHandler(std::move(members)));
}

std::shared_ptr<CompoundMessageHandler> CompoundMessageHandler::Create(const HandlerList& members)
{
    // Unlike the set overload, an empty list is refused; a list naming one handler twice becomes a
    // one-member set.
    if (members.empty() || HasNullMember(members))
    {
        return nullptr;
    }
    return Create(HandlerSet(members.begin(), members.end()));
}

std::shared_ptr<CompoundMessageHandler>
CompoundMessageHandler::Create(std::initializer_list<std::shared_ptr<MessageHandler>> members)
{
    return Create(HandlerList(members));
}

CompoundMessageHandler::CompoundMessageHandler(HandlerSet members) : members_(std::move(members)) {}

CompoundMessageHandler::~CompoundMessageHandler() = default;

void CompoundMessageHandler::Handle(Level level, std::string_view context, std::string_view message)
{
    // A member's exception ends the loop, so the members after it do not get the record.
    for (const auto& member : members_)
    {
        member->Handle(level, context, message);
    }
}

void CompoundMessageHandler::HandleStatus(std::string_view status)
{
    for (const auto& member : members_)
    {
        member->HandleStatus(status);
    }
}

} // namespace zu::log
