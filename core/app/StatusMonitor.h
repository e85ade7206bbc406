#pragma once

#include "containers/Builders.h"
#include "zu/containers/ICompoundObject.h"
#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/OwnedPtr.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace zu::dlvo
{
// A store of status values by '/'-separated topic, with observers per topic. A change reaches the
// observers of exactly the topic that was set, never those of an enclosing or enclosed path.
//
// Any thread may call it. Callbacks run without any of the monitor's locks held, so they may call back
// into the monitor and may drop the last reference to their own observer. Values are copied in and out:
// what a caller or an observer holds is never changed by the monitor, and the status never changes
// behind the monitor's back.
class StatusMonitor : public std::enable_shared_from_this<StatusMonitor>
{
    struct ConstructionKey
    {
    };

public:
    class ValueObserver;
    class TypedValueObserver;
    using Callback = std::function<bool(const containers::ISharedTypelessObject&)>;

    static std::shared_ptr<StatusMonitor> Create();
    // A null status gives an empty one.
    static std::shared_ptr<StatusMonitor> Create(utility::OwnedPtr<containers::ICompoundObject> status);
    // The entries in list order; of two entries with one topic the first stays.
    static std::shared_ptr<StatusMonitor> Create(std::span<const containers::NamedValue> values);

    StatusMonitor(ConstructionKey, utility::OwnedPtr<containers::ICompoundObject> status);
    StatusMonitor(const StatusMonitor&) = delete;
    StatusMonitor& operator=(const StatusMonitor&) = delete;
    ~StatusMonitor();

    // A new observer of the topic, registered and handed the topic's current value at once when the
    // callback is not empty. Throws std::bad_weak_ptr when the monitor is not held by a shared pointer.
    std::shared_ptr<TypedValueObserver> Subscribe(const std::string& topic, Callback callback);

    // False for a null value, for a value of another type than the topic's, for a topic below a value that
    // is no group, or when the topic cannot be set; true without notifying when the topic already holds an
    // equal value.
    bool SetValue(const std::string& topic, const containers::ISharedTypelessObject* value);
    // Removes every value without notifying anyone.
    void Clear();

    bool HasValue(const std::string& topic) const;
    // A copy of the topic's value, or null.
    utility::OwnedPtr<containers::ISharedTypelessObject> GetValue(const std::string& topic) const;

    void Detach(const ValueObserver& observer);
    bool IsAttached(const ValueObserver& observer) const;
    // Hands the value to the topic's observers in subscription order; an observer that is gone or
    // whose callback returns false is dropped.
    void Notify(const std::string& topic, const containers::ISharedTypelessObject& value);

private:
    enum class StoreResult
    {
        Rejected,
        Unchanged,
        Stored,
    };

    using ObserverList = std::list<std::weak_ptr<ValueObserver>>;

    StoreResult Store(const std::string& topic, const containers::ISharedTypelessObject& value);
    void Register(const std::shared_ptr<ValueObserver>& observer);
    // Strong references to the topic's live observers, taken under the lock; entries found gone are
    // dropped on the way.
    std::vector<std::shared_ptr<ValueObserver>> CollectObservers(const std::string& topic);

    mutable std::mutex statusMutex_;
    utility::OwnedPtr<containers::ICompoundObject> status_;
    mutable std::mutex observersMutex_;
    std::map<std::string, ObserverList> observers_;
};
} // namespace zu::dlvo
