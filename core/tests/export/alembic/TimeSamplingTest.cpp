#include "export/outputs/alembic/ArchiveTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace zu::dlvo::exporter::alembic
{
namespace
{

struct SamplingCase
{
    std::vector<double> times;
    double timePerCycle;
    std::vector<double> storedTimes;
};

// USD's plug-in grouping: uniform up to two times, then the first exactly repeating cycle of steps
// (1..n-3 times long), else acyclic.
TEST(TimeSampling, GroupsTimesAsUsdsPluginDoes)
{
    constexpr double kAcyclic = TimeSampling::kAcyclicTimePerCycle;
    const std::vector<SamplingCase> cases = {
        {{36000.0}, 1.0, {36000.0}},
        {{2.0, 2.5}, 0.5, {2.0}},
        {{0.0, 1.0, 2.0}, kAcyclic, {0.0, 1.0, 2.0}},
        {{0.0, 1.0, 2.0, 3.0}, 1.0, {0.0}},
        {{0.0, 1.0, 3.0, 4.0, 6.0, 7.0}, 3.0, {0.0, 1.0}},
        {{0.0, 1.0, 3.0, 4.0, 6.0, 8.0}, kAcyclic, {0.0, 1.0, 3.0, 4.0, 6.0, 8.0}},
    };
    for (const auto& c : cases)
    {
        const TimeSampling sampling = ChooseTimeSampling(c.times);
        EXPECT_EQ(sampling.timePerCycle, c.timePerCycle) << c.times.size();
        EXPECT_EQ(sampling.storedTimes, c.storedTimes) << c.times.size();
        for (std::size_t i = 0; i < c.times.size(); ++i)
        {
            EXPECT_EQ(sampling.TimeOf(i), c.times[i]) << "sample " << i;
        }
    }
}

// Take times at 25 fps: 10:00:00:00 is 36000 s (not the 37500 s of a division by 24), and every sample
// time reads back exactly as time code / 25.
TEST(TimeSampling, TimeCodesOverFramesPerSecond)
{
    for (const int count : {1, 2, 3, 10, 97})
    {
        std::vector<double> times;
        for (int i = 0; i < count; ++i)
        {
            times.push_back((900000.0 + i) / 25.0);
        }
        const TimeSampling sampling = ChooseTimeSampling(times);
        EXPECT_EQ(sampling.storedTimes.front(), 36000.0);
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ(sampling.TimeOf(i), (900000.0 + i) / 25.0) << count << " sample " << i;
        }
    }
}

} // namespace
} // namespace zu::dlvo::exporter::alembic
