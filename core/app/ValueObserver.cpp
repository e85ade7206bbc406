/*
 * Implements the base observer. It reaches its monitor only through a weak pointer that each call
 * locks afresh, so any query made after the monitor is gone gets false, null or
 * kObserverNotDelivered. Value reads and detaching go to the monitor under the observer's key. The
 * delivery state is kept in the observer itself.
 */
#include "app/ValueObserver.h"

#include <utility>

namespace zu::dlvo
{
StatusMonitor::ValueObserver::ValueObserver(std::weak_ptr<StatusMonitor> monitor, std::string key)
    : monitor_(std::move(monitor)), key_(std::move(key))
{
}

StatusMonitor::ValueObserver::~ValueObserver()
{
    // Removes this observer from its topic's list at destruction instead of leaving a dead entry
    // until the next notification.
    Detach();
}

bool StatusMonitor::ValueObserver::HasValue() const
{
    const std::shared_ptr<StatusMonitor> monitor = monitor_.lock();
    return monitor != nullptr && monitor->HasValue(key_);
}

bool StatusMonitor::ValueObserver::Notify()
{
    const utility::OwnedPtr<containers::ISharedTypelessObject> value = GetValue();
    // The value is a copy from the monitor, so OnValueChanged sees a snapshot even if another
    // thread sets the topic meanwhile.
    return value != nullptr && OnValueChanged(*value);
}

const std::string& StatusMonitor::ValueObserver::GetKey() const
{
    return key_;
}

utility::OwnedPtr<containers::ISharedTypelessObject> StatusMonitor::ValueObserver::GetValue() const
{
    const std::shared_ptr<StatusMonitor> monitor = monitor_.lock();
    return monitor != nullptr ? monitor->GetValue(key_) : nullptr;
}

std::int32_t StatusMonitor::ValueObserver::GetState() const
{
    const std::shared_ptr<StatusMonitor> monitor = monitor_.lock();
    // Attachment is checked first, then whether the topic has a value. For example, an attached
    // observer whose topic has a value but has had no delivery still reports
    // kObserverNotDelivered.
    if (monitor == nullptr || !monitor->IsAttached(*this))
    {
        return kObserverNotDelivered;
    }
    return monitor->HasValue(key_) ? state_.load() : kObserverNoValue;
}

void StatusMonitor::ValueObserver::Detach()
{
    if (const std::shared_ptr<StatusMonitor> monitor = monitor_.lock())
    {
        monitor->Detach(*this);
    }
}

bool StatusMonitor::ValueObserver::OnValueChanged(const containers::ISharedTypelessObject&)
{
    // Returning false makes the monitor drop this observer at its first notification.
    return false;
}

void StatusMonitor::ValueObserver::SetState(std::int32_t state)
{
    state_ = state;
}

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
    SetState(kObserverValueDelivered);
    return callback_(value);
}
} // namespace zu::dlvo
