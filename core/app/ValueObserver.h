#pragma once

#include "app/StatusMonitor.h"
#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/OwnedPtr.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

// The observers of a status monitor's topics.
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

// An observer bound to one topic of a monitor, which it refers to weakly: once the monitor is gone,
// every operation answers false, null or kObserverNotDelivered. It detaches itself when destroyed.
// Its own OnValueChanged accepts nothing.
class StatusMonitor::ValueObserver : public IValueObserver, public std::enable_shared_from_this<ValueObserver>
{
public:
    ValueObserver(std::weak_ptr<StatusMonitor> monitor, std::string key);
    ~ValueObserver() override;

    bool HasValue() const override;
    bool Notify() override;
    const std::string& GetKey() const override;
    utility::OwnedPtr<containers::ISharedTypelessObject> GetValue() const override;
    std::int32_t GetState() const override;
    void Detach() override;
    bool OnValueChanged(const containers::ISharedTypelessObject& value) override;

protected:
    void SetState(std::int32_t state);

private:
    std::weak_ptr<StatusMonitor> monitor_;
    std::string key_;
    // Written by whichever thread delivers a value.
    std::atomic<std::int32_t> state_{kObserverNotDelivered};
};

// An observer that hands every delivered value to its callback.
class StatusMonitor::TypedValueObserver : public StatusMonitor::ValueObserver
{
public:
    TypedValueObserver(std::weak_ptr<StatusMonitor> monitor, std::string key, Callback callback);

    bool HasCallback() const;
    // Marks the value as delivered and returns the callback's answer; an empty callback throws
    // std::bad_function_call.
    bool OnValueChanged(const containers::ISharedTypelessObject& value) override;

private:
    Callback callback_;
};
} // namespace zu::dlvo
