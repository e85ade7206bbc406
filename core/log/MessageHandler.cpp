/*
 * The default status handling logs an error through Log and does not use the status text.
 */
#include "log/MessageHandler.h"

#include "log/Log.h"

namespace zu::log
{

void MessageHandler::HandleStatus(std::string_view)
{
    Log(Level::Error, "MessageHandler", "Received a status update but it is not currently supported");
}

} // namespace zu::log
