#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

constexpr int kThreads = 4;
constexpr int kRounds = 2000;

// Out-of-range writes land in a per-thread scratch element: threads reading one vector that none of them
// changes do not race, and every out-of-range read is 0.
TEST(ContainersThreads, OutOfRangeWritesDoNotRace)
{
    OwnedPtr<IInt32VectorObject> vector(ZuInt32VectorObjectAllocator());
    vector->PushBack(5);
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int round = 0; round < kRounds; ++round)
                {
                    vector->At(-1) = round + 1;
                    if (vector->Get(-1) != 0 || vector->Get(0) != 5)
                    {
                        ++failures[t];
                    }
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
}

// The payload's use count is atomic: sharers of one payload may be made and released on many threads.
TEST(ContainersThreads, SharersOfOnePayloadAreMadeAndReleasedConcurrently)
{
    const auto value = MakeTextValue("shared");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int round = 0; round < kRounds; ++round)
                {
                    OwnedPtr<ISharedTypelessObject> sharer(value->Share());
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_STREQ(Held<IStringObject>(*value)->CStr(), "shared");
}

} // namespace
} // namespace zu::containers::test
