#pragma once

#include "app/IValueObserver.h"
#include "app/StatusMonitor.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace zu::dlvo
{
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
} // namespace zu::dlvo
