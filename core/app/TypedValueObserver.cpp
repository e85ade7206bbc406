/*
 * Implements the callback observer: the monitor calls OnValueChanged, which records the delivery
 * and then returns the callback's answer.
 */
#include "app/TypedValueObserver.h"

#include <utility>

namespace zu::dlvo
{
StatusMonitor::TypedValueObserver::TypedValueObserver(std::weak_ptr<StatusMonitor> monitor, std::string key,
                                                      Callback callback)
    : ValueObserver(std::move(monitor), std::move(key)), callback_(std::move(callback))
{
}

bool StatusMonitor::TypedValueObserver::HasCallback() const
{
    return static_cast<bool>(callback_);
}

bool StatusMonitor::TypedValueObserver::OnValueChanged(const containers::ISharedTypelessObject& value)
{
    // The state is set before the callback runs, so it reads as delivered even if the callback
    // throws.
    SetState(kObserverValueDelivered);
    return callback_(value);
}
} // namespace zu::dlvo
