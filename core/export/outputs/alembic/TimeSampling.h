#pragma once

#include <vector>

namespace zu::dlvo::exporter::alembic
{

// How a property's samples map to seconds: the stored times repeat every timePerCycle seconds. One
// stored time is uniform sampling, several per cycle are cyclic, and acyclic sampling stores every time
// with kAcyclicTimePerCycle.
struct TimeSampling
{
    static constexpr double kAcyclicTimePerCycle = 5.6177910464447366e306; // the largest double / 32

    double timePerCycle = 1.0;
    std::vector<double> storedTimes{0.0};

    bool operator==(const TimeSampling&) const = default;

    // The time of sample `index`.
    double TimeOf(std::size_t index) const;
};

// The sampling of these ascending times, grouped as USD's Alembic plug-in does: one time is uniform
// with a cycle of 1; two are uniform with their difference as the cycle; from three on, the first cycle
// length k (1..n-3) whose time steps repeat exactly gives cyclic sampling of k times per cycle,
// otherwise acyclic. Every sample time reads back exactly as given.
TimeSampling ChooseTimeSampling(const std::vector<double>& times);

} // namespace zu::dlvo::exporter::alembic
