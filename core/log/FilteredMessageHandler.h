#pragma once

#include "log/MessageHandler.h"

#include <memory>

namespace zu::log
{

// Level filter in front of another handler: passes records whose level is
// not Off and not above the maximum, and status texts unless suppressed.
class FilteredMessageHandler final : public MessageHandler
{
public:
    // Null when inner is null or maximum is Off.
    static std::shared_ptr<FilteredMessageHandler> Create(std::shared_ptr<MessageHandler> inner,
                                                          Level maximum, bool suppressStatus);

    void Handle(Level level, std::string_view context, std::string_view message) override;
    void HandleStatus(std::string_view status) override;
    virtual ~FilteredMessageHandler();

private:
    FilteredMessageHandler(std::shared_ptr<MessageHandler> inner, Level maximum, bool suppressStatus);

    const std::shared_ptr<MessageHandler> inner_;
    const Level maximum_;
    const bool suppressStatus_;
};

} // namespace zu::log
