#pragma once

#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/OwnedPtr.h"

#include <cstdint>
#include <string>

namespace zu::dlvo
{
// What an observer's GetState reports.
inline constexpr std::int32_t kObserverValueDelivered = 0;
inline constexpr std::int32_t kObserverNoValue = 1;
inline constexpr std::int32_t kObserverNotDelivered = 2;

// An observer of one topic of a status monitor.
class IValueObserver
{
public:
    virtual ~IValueObserver() = default;

    // Whether the monitor holds a value for the observer's topic.
    virtual bool HasValue() const = 0;
    // Delivers the topic's current value through OnValueChanged; false when there is none.
    virtual bool Notify() = 0;
    virtual const std::string& GetKey() const = 0;
    // A copy of the topic's current value, or null.
    virtual utility::OwnedPtr<containers::ISharedTypelessObject> GetValue() const = 0;
    // kObserverValueDelivered after a delivery, kObserverNoValue while attached to a topic without a
    // value, kObserverNotDelivered before the first delivery and whenever it is not attached.
    virtual std::int32_t GetState() const = 0;
    virtual void Detach() = 0;
    // Receives a changed value; false asks the monitor to stop notifying this observer.
    virtual bool OnValueChanged(const containers::ISharedTypelessObject& value) = 0;

protected:
    IValueObserver() = default;
    IValueObserver(const IValueObserver&) = default;
    IValueObserver& operator=(const IValueObserver&) = default;
};
} // namespace zu::dlvo
