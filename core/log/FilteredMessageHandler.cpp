/*
 * Forwards a record to the inner handler only when its level is not Off and not above the maximum,
 * and a status text only when status is not suppressed.
 */
#include "log/FilteredMessageHandler.h"

namespace zu::log
{

std::shared_ptr<FilteredMessageHandler> FilteredMessageHandler::Create(std::shared_ptr<MessageHandler> inner,
                                                                       Level maximum, bool suppressStatus)
{
    if (!inner || maximum == Level::Off)
    {
        return nullptr;
    }
    return std::shared_ptr<FilteredMessageHandler>(
        new FilteredMessageHandler(std::move(inner), maximum, suppressStatus));
}

FilteredMessageHandler::FilteredMessageHandler(std::shared_ptr<MessageHandler> inner, Level maximum,
                                               bool suppressStatus)
    : inner_(std::move(inner)), maximum_(maximum), suppressStatus_(suppressStatus)
{
}

FilteredMessageHandler::~FilteredMessageHandler() = default;

void FilteredMessageHandler::Handle(Level level, std::string_view context, std::string_view message)
{
    // Example: maximum Warning (1) passes Error and Warning; Info fails 2 <= 1, and any value
    // above Off fails too because the maximum is below Off.
    if (level != Level::Off && level <= maximum_)
    {
        inner_->Handle(level, context, message);
    }
}

void FilteredMessageHandler::HandleStatus(std::string_view status)
{
    if (!suppressStatus_)
    {
        inner_->HandleStatus(status);
    }
}

} // namespace zu::log
