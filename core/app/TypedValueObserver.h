#pragma once

#include "app/ValueObserver.h"

#include <memory>
#include <string>

namespace zu::dlvo
{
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
