/*
 * Builds the slot once, on first call, as a function-local static; later calls return the same
 * slot.
 */
#include "log/DefaultHandlerSlot.h"

#include "log/FilteredMessageHandler.h"
#include "log/StreamMessageHandler.h"

namespace zu::log
{

DefaultHandlerSlot& GetDefaultHandlerSlot()
{
    static DefaultHandlerSlot slot(
        FilteredMessageHandler::Create(StreamMessageHandler::GetStdErr(), Level::Info, true));
    return slot;
}

} // namespace zu::log
