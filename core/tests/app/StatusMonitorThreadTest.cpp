#include "app/StatusMonitor.h"
#include "app/StatusValues.h"
#include "app/ValueObserver.h"
#include "containers/Cast.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zu::dlvo
{
namespace
{
using app::MakeUInt64Status;
using containers::ISharedTypelessObject;

constexpr std::uint64_t kChanges = 2000;
using ObserverPtr = std::shared_ptr<StatusMonitor::TypedValueObserver>;

// The owner of an observer that two threads may let go of.
class SharedOwner
{
public:
    void Keep(ObserverPtr observer)
    {
        const std::lock_guard lock(mutex_);
        observer_ = std::move(observer);
    }
    // The observer dies, if this was its last owner, only after the lock is released.
    void Drop()
    {
        ObserverPtr dropped;
        const std::lock_guard lock(mutex_);
        dropped.swap(observer_);
    }

private:
    std::mutex mutex_;
    ObserverPtr observer_;
};

// Sets 1..kChanges on the topic, each value different from the one before.
void CountUp(StatusMonitor& monitor, const char* topic)
{
    for (std::uint64_t value = 1; value <= kChanges; ++value)
    {
        ASSERT_TRUE(monitor.SetValue(topic, MakeUInt64Status(value).get()));
    }
}

TEST(StatusMonitorThreadTest, ConcurrentChangesOfTwoTopicsReachTheirObserversExactly)
{
    const auto monitor = StatusMonitor::Create();
    std::atomic<std::uint64_t> first{0}, second{0};
    const auto firstObserver =
        monitor->Subscribe("a/value", [&](const ISharedTypelessObject&) { return ++first, true; });
    const auto secondObserver =
        monitor->Subscribe("b/value", [&](const ISharedTypelessObject&) { return ++second, true; });

    std::thread left([&] { CountUp(*monitor, "a/value"); });
    std::thread right([&] { CountUp(*monitor, "b/value"); });
    left.join();
    right.join();

    EXPECT_EQ(first.load(), kChanges);
    EXPECT_EQ(second.load(), kChanges);
    EXPECT_EQ(containers::Cast<std::uint64_t>(monitor->GetValue("a/value").get()), kChanges);
}

TEST(StatusMonitorThreadTest, SubscriptionsRaceValueChangesWithoutDeadlock)
{
    const auto monitor = StatusMonitor::Create();
    std::atomic<std::uint64_t> deliveries{0};
    std::atomic<std::uint64_t> largestSeen{0};

    std::latch start(2);
    std::atomic<bool> written{false};
    std::thread writer(
        [&]
        {
            start.arrive_and_wait();
            CountUp(*monitor, "harrowen/bandwidth");
            written = true;
        });
    std::thread subscriber(
        [&]
        {
            start.arrive_and_wait();
            // Rounds go on until the writer is done, and a few beyond, which then find a value at once.
            for (std::uint64_t round = 0, after = 0; after < 8; ++round)
            {
                after += written ? 1 : 0;
                // Some observers let go of themselves inside their callback, the others when the round
                // ends: both paths detach while the writer delivers.
                auto selfDropping = std::make_shared<SharedOwner>();
                selfDropping->Keep(
                    monitor->Subscribe("harrowen/bandwidth",
                                       [selfDropping, &deliveries](const ISharedTypelessObject&)
                                       {
                                           ++deliveries;
                                           selfDropping->Drop();
                                           return true;
                                       }));
                const auto observer = monitor->Subscribe(
                    "harrowen/bandwidth",
                    // The writer may still run this after the round has ended: nothing of the round by
                    // reference.
                    [&deliveries, &largestSeen, round](const ISharedTypelessObject& value)
                    {
                        const auto seen = containers::Cast<std::uint64_t>(&value);
                        for (auto largest = largestSeen.load();
                             seen > largest && !largestSeen.compare_exchange_weak(largest, seen);)
                        {
                        }
                        ++deliveries;
                        return round % 2 == 0;
                    });
                (void)monitor->IsAttached(*observer);
                (void)observer->GetState();
                // Undelivered observers would keep themselves alive through their callback.
                selfDropping->Drop();
            }
        });
    writer.join();
    subscriber.join();

    EXPECT_GT(deliveries.load(), 0u);
    EXPECT_EQ(largestSeen.load(), kChanges);
    EXPECT_EQ(containers::Cast<std::uint64_t>(monitor->GetValue("harrowen/bandwidth").get()), kChanges);
}
} // namespace
} // namespace zu::dlvo
