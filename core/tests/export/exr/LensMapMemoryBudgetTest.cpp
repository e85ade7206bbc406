// The lens maps' memory budget: what a frame needs is held while it lives, frames wait while others hold
// too much, and a frame that alone needs more than the whole budget is refused at once.
#include "export/outputs/exr/LensMapMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace zu::dlvo::exporter::exr
{
namespace
{

TEST(LensMapMemoryBudget, AFrameBeyondTheWholeBudgetIsRefusedAndOneWithinItTaken)
{
    LensMapMemoryBudget budget(10);
    EXPECT_FALSE(budget.Reserve(11).has_value());
    EXPECT_TRUE(budget.Reserve(10).has_value());
    // Given back: the whole budget is there again.
    EXPECT_TRUE(budget.Reserve(10).has_value());
}

TEST(LensMapMemoryBudget, WorkersHoldNoMoreThanTheBudgetAtOnce)
{
    constexpr int kWorkers = 8;
    constexpr uint64_t kFrameBytes = 3;
    LensMapMemoryBudget budget(10);
    std::atomic<int> holding{0};
    std::atomic<int> most{0};
    std::atomic<int> frames{0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker)
    {
        workers.emplace_back(
            [&]
            {
                for (int frame = 0; frame < 50; ++frame)
                {
                    const auto memory = budget.Reserve(kFrameBytes);
                    ASSERT_TRUE(memory.has_value());
                    const int now = holding.fetch_add(1) + 1;
                    int seen = most.load();
                    while (now > seen && !most.compare_exchange_weak(seen, now))
                    {
                    }
                    std::this_thread::yield();
                    holding.fetch_sub(1);
                    frames.fetch_add(1);
                }
            });
    }
    for (auto& worker : workers)
    {
        worker.join();
    }
    EXPECT_EQ(frames.load(), kWorkers * 50);
    EXPECT_LE(most.load(), 3);
}

TEST(LensMapMemoryBudget, AFramePeaksAtFourFloatsAPixelOfItsMap)
{
    EXPECT_EQ(LensMapPeakBytes(1920, 1080), uint64_t{1920} * 1080 * 16);
    EXPECT_EQ(LensMapPeakBytes(65535, 43690), uint64_t{65535} * 43690 * 16);
    EXPECT_EQ(LensMapPeakBytes(-1, 1080), 0u);
    EXPECT_EQ(LensMapPeakBytes(1920, 0), 0u);
}

} // namespace
} // namespace zu::dlvo::exporter::exr
