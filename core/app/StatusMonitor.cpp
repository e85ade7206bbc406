/*
 * A thread-safe store of status topics that tells observers when a topic's value changes. Values
 * sit in one compound object under statusMutex_, addressed by slash-separated paths. Observers are
 * listed per topic as weak references under observersMutex_. SetValue stores a copy through Store
 * and then calls Notify with no lock held, so callbacks may call back into the monitor. Subscribe
 * registers an observer and delivers the current value at once. An observer that answers false, or
 * has expired, is dropped from its list.
 */
#include "app/StatusMonitor.h"

#include "app/ValueObserver.h"
#include "zu/containers/Allocators.h"
#include "zu/utility/Clone.h"

#include <algorithm>
#include <utility>

namespace zu::dlvo
{
namespace
{
using containers::ICompoundObject;
using containers::ISharedTypelessObject;
using utility::OwnedPtr;

// CloneAs may give null; Store treats that as a rejected value.
OwnedPtr<ISharedTypelessObject> CopyValue(const ISharedTypelessObject& value)
{
    return OwnedPtr<ISharedTypelessObject>(utility::CloneAs<ISharedTypelessObject>(&value));
}

// Whether every enclosing path of the topic that holds a value holds a group: setting below a plain
// value would silently replace it by a group.
bool EnclosedByGroupsOnly(const ICompoundObject& status, const std::string& topic)
{
    // Visits each prefix ending before a slash. For "a/b/c" it checks "a", then "a/b"; the topic
    // itself is not checked.
    for (auto slash = topic.find('/'); slash != std::string::npos; slash = topic.find('/', slash + 1))
    {
        const OwnedPtr<ISharedTypelessObject> enclosing(status.Get(topic.substr(0, slash).c_str()));
        // A missing prefix passes; only one that holds a non-group value blocks the store.
        if (enclosing != nullptr &&
            enclosing->GetValueTypeInfo().id != utility::TypeInfoOf<ICompoundObject>().id)
        {
            return false;
        }
    }
    return true;
}

// Owner identity holds even while the observer is being destroyed, when its entry can no longer be
// locked.
bool IsSameObserver(const std::weak_ptr<StatusMonitor::ValueObserver>& entry,
                    const std::weak_ptr<const StatusMonitor::ValueObserver>& observer)
{
    // Two weak pointers match when neither orders before the other by owner. This compares control
    // blocks, so it still works after the entry has expired.
    return !entry.owner_before(observer) && !observer.owner_before(entry);
}
} // namespace

std::shared_ptr<StatusMonitor> StatusMonitor::Create()
{
    // A null status is replaced below by a fresh empty compound.
    return Create(OwnedPtr<ICompoundObject>());
}

std::shared_ptr<StatusMonitor> StatusMonitor::Create(OwnedPtr<ICompoundObject> status)
{
    if (status == nullptr)
    {
        status.reset(ZuCompoundObjectAllocator());
    }
    // ConstructionKey keeps construction inside Create, so each monitor is owned by a shared_ptr,
    // which shared_from_this in Subscribe needs.
    return std::make_shared<StatusMonitor>(ConstructionKey{}, std::move(status));
}

std::shared_ptr<StatusMonitor> StatusMonitor::Create(std::span<const containers::NamedValue> values)
{
    return Create(containers::MakeCompound(values));
}

StatusMonitor::StatusMonitor(ConstructionKey, OwnedPtr<ICompoundObject> status) : status_(std::move(status))
{
}

StatusMonitor::~StatusMonitor() = default;

std::shared_ptr<StatusMonitor::TypedValueObserver> StatusMonitor::Subscribe(const std::string& topic,
                                                                            Callback callback)
{
    const std::shared_ptr<StatusMonitor> self = shared_from_this();
    auto observer = std::make_shared<TypedValueObserver>(self, topic, std::move(callback));
    // An observer without a callback is handed back but never registered, so it never receives a
    // change.
    if (observer->HasCallback())
    {
        Register(observer);
        // Registered first, so any SetValue that collects observers after this point already
        // includes it.
        observer->Notify();
    }
    return observer;
}

bool StatusMonitor::SetValue(const std::string& topic, const ISharedTypelessObject* value)
{
    // A null value is rejected without touching the store or any observer.
    if (value == nullptr)
    {
        return false;
    }
    switch (Store(topic, *value))
    {
    case StoreResult::Rejected:
        return false;
    // An equal value counts as success but wakes no observer.
    case StoreResult::Unchanged:
        return true;
    case StoreResult::Stored:
        break;
    }
    // Runs after Store has released statusMutex_, and passes the caller's value rather than the
    // stored copy.
    Notify(topic, *value);
    return true;
}

StatusMonitor::StoreResult StatusMonitor::Store(const std::string& topic, const ISharedTypelessObject& value)
{
    // Cloned before locking, so copying never happens under statusMutex_.
    OwnedPtr<ISharedTypelessObject> copy = CopyValue(value);
    if (copy == nullptr)
    {
        return StoreResult::Rejected;
    }
    const std::lock_guard lock(statusMutex_);
    // If "camera" holds a text, a store to "camera/name" is rejected instead of turning that text
    // into a group.
    if (!EnclosedByGroupsOnly(*status_, topic))
    {
        return StoreResult::Rejected;
    }
    const OwnedPtr<ISharedTypelessObject> current(status_->Get(topic.c_str()));
    if (current != nullptr)
    {
        // A topic keeps the type of its first value.
        if (current->GetValueTypeInfo().id != value.GetValueTypeInfo().id)
        {
            return StoreResult::Rejected;
        }
        if (current->Equals(&value))
        {
            return StoreResult::Unchanged;
        }
    }
    // Set's false result is reported as a rejection.
    return status_->Set(topic.c_str(), copy.get(), true) ? StoreResult::Stored : StoreResult::Rejected;
}

void StatusMonitor::Clear()
{
    const std::lock_guard lock(statusMutex_);
    // Observers are neither told nor removed; they stay registered for later values.
    status_->Clear();
}

bool StatusMonitor::HasValue(const std::string& topic) const
{
    const std::lock_guard lock(statusMutex_);
    return status_->Has(topic.c_str());
}

OwnedPtr<ISharedTypelessObject> StatusMonitor::GetValue(const std::string& topic) const
{
    const std::lock_guard lock(statusMutex_);
    const OwnedPtr<ISharedTypelessObject> stored(status_->Get(topic.c_str()));
    // The copy is made under the lock, so it does not change with later stores.
    return stored != nullptr ? CopyValue(*stored) : nullptr;
}

void StatusMonitor::Detach(const ValueObserver& observer)
{
    // Taken before locking; it is compared by owner only, so it matches even an entry that has
    // expired.
    const std::weak_ptr<const ValueObserver> identity = observer.weak_from_this();
    const std::lock_guard lock(observersMutex_);
    // The list is found by the observer's own key; an observer that was never registered is
    // ignored.
    const auto list = observers_.find(observer.GetKey());
    if (list == observers_.end())
    {
        return;
    }
    const auto entry =
        std::find_if(list->second.begin(), list->second.end(),
                     [&](const auto& candidate) { return IsSameObserver(candidate, identity); });
    if (entry != list->second.end())
    {
        // At most one matching entry is removed per call.
        list->second.erase(entry);
    }
}

bool StatusMonitor::IsAttached(const ValueObserver& observer) const
{
    const std::weak_ptr<const ValueObserver> identity = observer.weak_from_this();
    const std::lock_guard lock(observersMutex_);
    const auto list = observers_.find(observer.GetKey());
    if (list == observers_.end())
    {
        return false;
    }
    // Expired entries count as detached even before CollectObservers prunes them.
    return std::any_of(list->second.begin(), list->second.end(),
                       [&](const auto& candidate)
                       { return !candidate.expired() && IsSameObserver(candidate, identity); });
}

void StatusMonitor::Notify(const std::string& topic, const ISharedTypelessObject& value)
{
    // The references keep every observer alive until no lock is held: one whose last owner lets go
    // during its callback is destroyed, and detaches itself, only when this vector goes.
    const std::vector<std::shared_ptr<ValueObserver>> observers = CollectObservers(topic);
    for (const std::shared_ptr<ValueObserver>& observer : observers)
    {
        // A false answer detaches just that observer; the rest of the snapshot is still notified.
        if (!observer->OnValueChanged(value))
        {
            // Detach takes observersMutex_, which is free here because the snapshot was taken
            // under the lock and then released.
            Detach(*observer);
        }
    }
}

void StatusMonitor::Register(const std::shared_ptr<ValueObserver>& observer)
{
    const std::lock_guard lock(observersMutex_);
    // Stored as a weak reference, so the monitor never keeps an observer alive; operator[] creates
    // the topic's list on first use.
    observers_[observer->GetKey()].push_back(observer);
}

std::vector<std::shared_ptr<StatusMonitor::ValueObserver>>
StatusMonitor::CollectObservers(const std::string& topic)
{
    std::vector<std::shared_ptr<ValueObserver>> live;
    const std::lock_guard lock(observersMutex_);
    const auto list = observers_.find(topic);
    if (list == observers_.end())
    {
        return live;
    }
    // Expired entries are erased while the live ones are collected, so lists do not grow with dead
    // observers.
    for (auto entry = list->second.begin(); entry != list->second.end();)
    {
        if (std::shared_ptr<ValueObserver> observer = entry->lock())
        {
            live.push_back(std::move(observer));
            ++entry;
        }
        else
        {
            entry = list->second.erase(entry);
        }
    }
    return live;
}
} // namespace zu::dlvo
