#pragma once

#include "app/LogSinkSettings.h"
#include "log/Log.h"

namespace zu::api
{
// The name of the core object's log folder and log context prefix ("Delvo Logging").
inline constexpr const char* kLoggingName = "Delvo";

// The core object's outputs: the log file at the given level, the console with WARNING and ERROR, the
// websocket stream disabled. Its endpoint listens on the loopback address only, should it ever be
// enabled: the stream has no peer check.
inline dlvo::app::LogSettings MakeLoggingSettings(log::Level fileLevel)
{
    dlvo::app::LogSettings settings;
    settings.file = {true, true, fileLevel};
    settings.console = {true, true, log::Level::Warning};
    settings.websocket = {false, true, log::Level::Warning};
    settings.endpoint = {"127.0.0.1", 4000, 1};
    return settings;
}
} // namespace zu::api
