/*
 * Logs every change of the standard status groups at DEBUG through a handler of its own. The
 * handler uses the file and console settings, and its websocket output is forced off.
 * CreateStatusMonitor subscribes one logging callback per top-level name of the default status
 * tree. Each callback turns the value into text and logs it under the local time. Subscriptions
 * last only while the returned map holds the observers.
 */
#include "app/StatusLogging.h"

#include "app/LoggingSetup.h"
#include "app/StatusValues.h"
#include "containers/CompoundReaders.h"
#include "containers/TryCastWithError.h"
#include "log/Log.h"

#include <array>
#include <utility>

namespace zu::dlvo::app
{
namespace
{
bool LogsDebug(const LogSinkSettings& sink)
{
    // Only sinks that pass DEBUG matter, since every callback logs at DEBUG and a lower maximum
    // would filter all of it out.
    return sink.enabled && sink.maximumLevel == log::Level::Debug;
}

std::string DescribeValue(const std::string& topic, const containers::ISharedTypelessObject& value)
{
    std::string error;
    // Values that cannot be read as text give no result; the error text is not used.
    const std::optional<std::string> text = containers::TryCastWithError(&value, error);
    return topic + ": " + (text ? *text : "Unknown");
}
} // namespace

StatusObservers CreateStatusMonitor(const LogSettings& settings,
                                    const std::shared_ptr<StatusMonitor>& monitor)
{
    StatusObservers observers;
    // Neither sink can show DEBUG, or there is no monitor to subscribe to, so no handler is built.
    if (monitor == nullptr || (!LogsDebug(settings.file) && !LogsDebug(settings.console)))
    {
        return observers;
    }
    // The websocket stream stays off; should it be enabled, it listens on the loopback address only, as
    // it has no peer check.
    const LogSinkSettings websocket{false, true, log::Level::Warning};
    const LogServerEndpoint endpoint{"127.0.0.1", 4000, 1};
    const std::shared_ptr<log::MessageHandler> handler =
        CreateMessageHandler(kStatusLoggingName, settings.file, settings.console, websocket, endpoint);
    const utility::OwnedPtr<containers::ICompoundObject> defaults = CreateDefaultStatus();
    // Each name the default status compound lists becomes one subscription, keyed in the map by
    // that name.
    for (const std::string& group : containers::GetNames(*defaults))
    {
        // Subscribe delivers the group's current value at once, so its first state is logged right
        // away.
        observers.emplace(group, monitor->Subscribe(group, CreateLoggingCallback(handler, group)));
    }
    return observers;
}

StatusMonitor::Callback CreateLoggingCallback(std::shared_ptr<log::MessageHandler> handler, std::string topic)
{
    return [handler = std::move(handler),
            topic = std::move(topic)](const containers::ISharedTypelessObject& value)
    {
        const std::string message = DescribeValue(topic, value);
        // For this scope, records go to the status handler instead of the library's default
        // handler.
        const log::ScopedMessageHandler scope(handler);
        // The formatted local time takes the place of the usual context text.
        log::Log(log::Level::Debug, FormatStatusTime(std::time(nullptr)), message);
        return true;
    };
}

std::string FormatStatusTime(std::time_t time)
{
    std::tm local{};
    // localtime_r, unlike localtime, keeps no shared buffer.
    if (::localtime_r(&time, &local) == nullptr)
    {
        return {};
    }
    std::array<char, 64> text{};
    // strftime returns 0 when the text does not fit, which gives "". The 19 characters of this
    // format fit well within 64.
    const std::size_t length = std::strftime(text.data(), text.size(), "%d.%m.%Y-%H:%M:%S", &local);
    return std::string(text.data(), length);
}
} // namespace zu::dlvo::app
