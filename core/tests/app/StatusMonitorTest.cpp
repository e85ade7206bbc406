/*
 * Tests for StatusMonitor. It stores status values under slash-separated topics and notifies
 * observers subscribed to exactly the changed topic. The monitor copies values in and out and
 * refuses null values and changes of type. It delivers only real changes, in subscription order,
 * and hands over the current value at subscription. Observers are dropped when their callback
 * answers false, when they are detached or destroyed, or when the monitor is gone. Callbacks may
 * call back into the monitor. The helpers Record and Set keep each test to the sequence of
 * subscribe, set and compare.
 */
#include "app/StatusMonitor.h"
#include "app/StatusValues.h"
#include "app/ValueObserver.h"
#include "containers/Cast.h"
#include "containers/PlainTypeNames.h"
#include "zu/containers/Allocators.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo
{
namespace
{
using app::MakeDoubleStatus;
using app::MakeTextStatus;
using app::MakeUInt64Status;
using containers::ISharedTypelessObject;
using Observer = std::shared_ptr<StatusMonitor::TypedValueObserver>;

// The topic used by most tests; setting it also makes "harrowen" a group.
constexpr const char* kBandwidth = "harrowen/bandwidth";

// Reads a typeless value as uint64; the tests only pass values made by MakeUInt64Status here.
std::uint64_t AsUInt64(const ISharedTypelessObject& value)
{
    return containers::Cast<std::uint64_t>(&value);
}

// Subscribes an observer that records every uint64 it receives and answers `answer`.
Observer Record(StatusMonitor& monitor, const std::string& topic, std::vector<std::uint64_t>& received,
                bool answer = true)
{
    // The caller must keep the returned observer alive for it to stay subscribed. The vector is
    // captured by reference and must outlive the observer.
    return monitor.Subscribe(topic,
                             [&received, answer](const ISharedTypelessObject& value)
                             {
                                 received.push_back(AsUInt64(value));
                                 return answer;
                             });
}

// The status object is a temporary that dies after the call, which works because the monitor
// copies what it is given.
bool Set(StatusMonitor& monitor, const std::string& topic, std::uint64_t value)
{
    return monitor.SetValue(topic, MakeUInt64Status(value).get());
}

TEST(StatusMonitorTest, ChangedValuesAreDeliveredOnceAndEqualOrRetypedValuesAreNot)
{
    const auto monitor = StatusMonitor::Create();
    std::vector<std::uint64_t> received;
    const Observer observer = Record(*monitor, kBandwidth, received);

    EXPECT_TRUE(Set(*monitor, kBandwidth, 7));
    // Setting an equal value still answers true but notifies no one.
    EXPECT_TRUE(Set(*monitor, kBandwidth, 7));
    // A double on a topic holding a uint64 is refused, and the stored value stays 7.
    EXPECT_FALSE(monitor->SetValue(kBandwidth, MakeDoubleStatus(8.0).get()));
    EXPECT_TRUE(Set(*monitor, kBandwidth, 9));

    // Only the two real changes arrive: 7 and 9.
    EXPECT_EQ(received, (std::vector<std::uint64_t>{7, 9}));
    EXPECT_EQ(AsUInt64(*monitor->GetValue(kBandwidth)), 9u);
}

TEST(StatusMonitorTest, NullValueIsRefused)
{
    const auto monitor = StatusMonitor::Create();
    // A null value is refused and stores nothing, so the topic stays empty.
    EXPECT_FALSE(monitor->SetValue(kBandwidth, nullptr));
    EXPECT_FALSE(monitor->HasValue(kBandwidth));
}

TEST(StatusMonitorTest, ChangeReachesOnlyObserversOfTheExactTopic)
{
    const auto monitor = StatusMonitor::Create();
    // The sibling holds a value first, so the sibling and group observers both receive a value at
    // subscription.
    ASSERT_TRUE(Set(*monitor, "harrowen/occupiedDiskSpace", 1));
    std::vector<std::uint64_t> group, exact, sibling, below;
    const std::array observers{
        monitor->Subscribe("harrowen",
                           [&](const ISharedTypelessObject&) { return group.push_back(0), true; }),
        Record(*monitor, kBandwidth, exact),
        Record(*monitor, "harrowen/occupiedDiskSpace", sibling),
        Record(*monitor, "harrowen/bandwidth/total", below),
    };
    // Discards the deliveries made at subscription, so only the change below is counted.
    group.clear();
    sibling.clear();

    // Only the exact topic is notified: not its group "harrowen", its sibling, or the deeper
    // "harrowen/bandwidth/total".
    ASSERT_TRUE(Set(*monitor, kBandwidth, 5));

    EXPECT_TRUE(group.empty());
    EXPECT_EQ(exact, std::vector<std::uint64_t>{5});
    EXPECT_TRUE(sibling.empty());
    EXPECT_TRUE(below.empty());
}

TEST(StatusMonitorTest, ObserversAreNotifiedInSubscriptionOrder)
{
    const auto monitor = StatusMonitor::Create();
    std::vector<int> order;
    std::vector<Observer> observers;
    for (int index = 0; index < 4; ++index)
    {
        // Each observer records its index, so the order of calls can be compared with the order of
        // subscription.
        observers.push_back(monitor->Subscribe(kBandwidth, [&order, index](const ISharedTypelessObject&)
                                               { return order.push_back(index), true; }));
    }
    ASSERT_TRUE(Set(*monitor, kBandwidth, 1));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(StatusMonitorTest, CallbackAnsweringFalseIsCalledOnceAndDropped)
{
    const auto monitor = StatusMonitor::Create();
    std::vector<std::uint64_t> received;
    // The last argument makes the callback answer false.
    const Observer observer = Record(*monitor, kBandwidth, received, false);
    ASSERT_TRUE(monitor->IsAttached(*observer));

    ASSERT_TRUE(Set(*monitor, kBandwidth, 1));
    ASSERT_TRUE(Set(*monitor, kBandwidth, 2));

    EXPECT_EQ(received, std::vector<std::uint64_t>{1});
    // Answering false detached the observer after its single call, so the value 2 never reached
    // it.
    EXPECT_FALSE(monitor->IsAttached(*observer));
}

TEST(StatusMonitorTest, SubscribingDeliversTheCurrentValueAtOnce)
{
    const auto monitor = StatusMonitor::Create();
    ASSERT_TRUE(Set(*monitor, kBandwidth, 3));
    std::vector<std::uint64_t> received;
    // The topic already holds 3, so subscribing calls the callback at once with that value.
    const Observer observer = Record(*monitor, kBandwidth, received);

    EXPECT_EQ(received, std::vector<std::uint64_t>{3});
    EXPECT_EQ(observer->GetState(), kObserverValueDelivered);
    EXPECT_TRUE(observer->HasValue());
    EXPECT_EQ(AsUInt64(*observer->GetValue()), 3u);
}

TEST(StatusMonitorTest, ObserverStateFollowsAttachmentAndValue)
{
    const auto monitor = StatusMonitor::Create();
    std::vector<std::uint64_t> received;
    // Subscribing to an empty topic calls nothing, and the observer holds no value.
    const Observer observer = Record(*monitor, kBandwidth, received);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(observer->HasValue());
    EXPECT_EQ(observer->GetValue(), nullptr);
    EXPECT_EQ(observer->GetState(), kObserverNoValue);

    ASSERT_TRUE(Set(*monitor, kBandwidth, 1));
    EXPECT_EQ(observer->GetState(), kObserverValueDelivered);

    // Clear turns the state back to no value without a call. Only Detach moves it to not
    // delivered, after which changes no longer reach the callback.
    monitor->Clear();
    EXPECT_EQ(observer->GetState(), kObserverNoValue);

    observer->Detach();
    EXPECT_EQ(observer->GetState(), kObserverNotDelivered);
    ASSERT_TRUE(Set(*monitor, kBandwidth, 2));
    EXPECT_EQ(received, std::vector<std::uint64_t>{1});
}

TEST(StatusMonitorTest, ObserverWithoutCallbackIsReturnedButNotRegistered)
{
    const auto monitor = StatusMonitor::Create();
    ASSERT_TRUE(Set(*monitor, kBandwidth, 1));
    // An empty callback still yields an observer, but it is never attached. Notify then calls the
    // empty std::function, which throws.
    const Observer observer = monitor->Subscribe(kBandwidth, {});
    ASSERT_NE(observer, nullptr);
    EXPECT_FALSE(monitor->IsAttached(*observer));
    EXPECT_EQ(observer->GetState(), kObserverNotDelivered);
    EXPECT_THROW(observer->Notify(), std::bad_function_call);
}

TEST(StatusMonitorTest, ClearRemovesValuesWithoutNotifying)
{
    const auto monitor = StatusMonitor::Create();
    ASSERT_TRUE(Set(*monitor, kBandwidth, 1));
    std::vector<std::uint64_t> received;
    const Observer observer = Record(*monitor, kBandwidth, received);
    // Clearing drops the value without calling anyone; received holds only the delivery made at
    // subscription.
    monitor->Clear();
    EXPECT_FALSE(monitor->HasValue(kBandwidth));
    EXPECT_EQ(received, std::vector<std::uint64_t>{1});
    // After clearing, a topic may take a value of another type.
    EXPECT_TRUE(monitor->SetValue(kBandwidth, MakeDoubleStatus(0.5).get()));
}

TEST(StatusMonitorTest, OperationsOfAnObserverOutlivingItsMonitorAnswerNothing)
{
    // Not const, so the monitor can be destroyed while the observer lives.
    auto monitor = StatusMonitor::Create();
    ASSERT_TRUE(Set(*monitor, kBandwidth, 1));
    std::vector<std::uint64_t> received;
    const Observer observer = Record(*monitor, kBandwidth, received);
    // From here the observer answers as if empty, and Detach is still callable.
    monitor.reset();

    EXPECT_FALSE(observer->HasValue());
    EXPECT_EQ(observer->GetValue(), nullptr);
    EXPECT_FALSE(observer->Notify());
    EXPECT_EQ(observer->GetState(), kObserverNotDelivered);
    observer->Detach();
    EXPECT_EQ(received, std::vector<std::uint64_t>{1});
}

TEST(StatusMonitorTest, DestroyedObserverIsNoLongerNotified)
{
    const auto monitor = StatusMonitor::Create();
    std::vector<std::uint64_t> kept, dropped;
    const Observer keeper = Record(*monitor, kBandwidth, kept);
    Observer transient = Record(*monitor, kBandwidth, dropped);
    // Destroying the last owner of an observer stops its notifications.
    transient.reset();

    ASSERT_TRUE(Set(*monitor, kBandwidth, 4));
    EXPECT_EQ(kept, std::vector<std::uint64_t>{4});
    EXPECT_TRUE(dropped.empty());
}

TEST(StatusMonitorTest, ObserverDroppedInsideItsOwnCallbackIsDestroyedAfterwards)
{
    const auto monitor = StatusMonitor::Create();
    Observer observer;
    int calls = 0;
    // The callback destroys the only owner during its own call. The observer is destroyed once the
    // call returns and is not called for the next change.
    observer = monitor->Subscribe(kBandwidth,
                                  [&](const ISharedTypelessObject&)
                                  {
                                      ++calls;
                                      observer.reset();
                                      return true;
                                  });
    // A weak pointer shows whether the observer was destroyed, without keeping it alive.
    const std::weak_ptr<StatusMonitor::TypedValueObserver> watch = observer;

    ASSERT_TRUE(Set(*monitor, kBandwidth, 1));
    EXPECT_TRUE(watch.expired());
    ASSERT_TRUE(Set(*monitor, kBandwidth, 2));
    EXPECT_EQ(calls, 1);
}

TEST(StatusMonitorTest, CallbacksMayCallBackIntoTheMonitor)
{
    const auto monitor = StatusMonitor::Create();
    std::vector<std::uint64_t> mirrored;
    const Observer mirror = Record(*monitor, "mirror", mirrored);
    std::vector<Observer> lateObservers;
    std::vector<std::uint64_t> late;
    // Inside a callback, setting another topic, subscribing anew and querying must all work on the
    // same monitor.
    const Observer source = monitor->Subscribe(kBandwidth,
                                               [&](const ISharedTypelessObject& value)
                                               {
                                                   monitor->SetValue("mirror", &value);
                                                   // The mirror topic already holds 6 when this
                                                   // subscription is made, so the late observer
                                                   // receives it at once.
                                                   lateObservers.push_back(Record(*monitor, "mirror", late));
                                                   return monitor->HasValue(kBandwidth);
                                               });

    ASSERT_TRUE(Set(*monitor, kBandwidth, 6));
    EXPECT_EQ(mirrored, std::vector<std::uint64_t>{6});
    EXPECT_EQ(late, std::vector<std::uint64_t>{6});
    // The callback answered HasValue, which is true, so the source stays attached.
    EXPECT_TRUE(monitor->IsAttached(*source));
}

TEST(StatusMonitorTest, ValuesAreCopiedInAndOut)
{
    const auto monitor = StatusMonitor::Create();
    const auto text = MakeTextStatus("first");
    ASSERT_TRUE(monitor->SetValue("restAPI/slate/camera", text.get()));
    // Changing the caller's object afterwards does not change the status behind the monitor's back.
    ASSERT_TRUE(text->AssignValue(MakeTextStatus("second").get()));
    EXPECT_EQ(containers::Cast<std::string>(monitor->GetValue("restAPI/slate/camera").get()), "first");

    // GetValue hands out a copy; changing that copy does not reach the monitor.
    const auto copy = monitor->GetValue("restAPI/slate/camera");
    ASSERT_TRUE(copy->AssignValue(MakeTextStatus("third").get()));
    EXPECT_EQ(containers::Cast<std::string>(monitor->GetValue("restAPI/slate/camera").get()), "first");
}

TEST(StatusMonitorTest, TopicBelowAPlainValueCannotBeSet)
{
    const auto monitor = StatusMonitor::Create();
    ASSERT_TRUE(Set(*monitor, kBandwidth, 1));
    // A plain value cannot have topics below it; the refused set leaves 1 in place.
    EXPECT_FALSE(Set(*monitor, "harrowen/bandwidth/total", 2));
    EXPECT_EQ(AsUInt64(*monitor->GetValue(kBandwidth)), 1u);
    // Below a group it can.
    EXPECT_TRUE(Set(*monitor, "harrowen/occupiedDiskSpace", 3));
}

TEST(StatusMonitorTest, CreatedFromNamedValuesKeepsTheFirstOfEqualNames)
{
    std::vector<containers::NamedValue> values;
    values.push_back({MakeUInt64Status(1), kBandwidth});
    values.push_back({MakeUInt64Status(2), kBandwidth});
    values.push_back({MakeTextStatus("A"), "restAPI/slate/camera"});
    // The same name twice: the first value, 1, is kept and the second is ignored.
    const auto monitor = StatusMonitor::Create(values);

    EXPECT_EQ(AsUInt64(*monitor->GetValue(kBandwidth)), 1u);
    EXPECT_EQ(containers::Cast<std::string>(monitor->GetValue("restAPI/slate/camera").get()), "A");
}

TEST(StatusMonitorTest, CreatedFromAGivenStatusUsesIt)
{
    utility::OwnedPtr<containers::ICompoundObject> status(ZuCompoundObjectAllocator());
    status->Set(kBandwidth, MakeUInt64Status(11).get(), true);
    const auto monitor = StatusMonitor::Create(std::move(status));
    EXPECT_EQ(AsUInt64(*monitor->GetValue(kBandwidth)), 11u);
    // An empty compound yields a monitor with no values.
    EXPECT_FALSE(
        StatusMonitor::Create(utility::OwnedPtr<containers::ICompoundObject>())->HasValue(kBandwidth));
}
} // namespace
} // namespace zu::dlvo
