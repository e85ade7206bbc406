/*
 * Logs the cast-failure warning at Warning level under the caller's operation name.
 */
#include "take/CastFailed.h"

#include "log/Log.h"

namespace zu::dlvo::take
{

void LogCastFailed(std::string_view operation)
{
    log::Log(log::Level::Warning, operation, "Cast failed");
}

} // namespace zu::dlvo::take
