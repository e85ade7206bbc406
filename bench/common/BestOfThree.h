#pragma once

#include <algorithm>
#include <chrono>

namespace zu::bench
{

// Seconds of the fastest of three calls of a baseline: the least disturbed run on a shared machine.
template <class Baseline>
double BestOfThreeSeconds(Baseline&& baseline)
{
    using Clock = std::chrono::steady_clock;
    double best = 1e300;
    for (int i = 0; i < 3; ++i)
    {
        const auto start = Clock::now();
        baseline();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

} // namespace zu::bench
