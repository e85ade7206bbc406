#pragma once

#include "app/LogSinkSettings.h"
#include "app/StatusMonitor.h"
#include "app/ValueObserver.h"
#include "log/Log.h"

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>

// Logging of the standard status groups through a handler of their own, "HarrowenStatus".
namespace zu::dlvo::app
{
inline constexpr const char* kStatusLoggingName = "HarrowenStatus";

// The observers of the status groups, by group name; they stay subscribed while the map holds them.
using StatusObservers = std::map<std::string, std::shared_ptr<StatusMonitor::TypedValueObserver>>;

// Subscribes a logging observer to every standard status group when the file or the console output is
// enabled at DEBUG; otherwise, or without a monitor, nothing is created and the map is empty.
StatusObservers CreateStatusMonitor(const LogSettings& settings,
                                    const std::shared_ptr<StatusMonitor>& monitor);

// A callback that logs "<topic>: <value as text>" (or "<topic>: Unknown") at DEBUG through the handler,
// under the local time of the call; it always answers true.
StatusMonitor::Callback CreateLoggingCallback(std::shared_ptr<log::MessageHandler> handler,
                                              std::string topic);

// The local time as "%d.%m.%Y-%H:%M:%S".
std::string FormatStatusTime(std::time_t time);
} // namespace zu::dlvo::app
