/*
 * Chooses and stores an archive's time samplings. ChooseTimeSampling turns ascending times into
 * uniform, cyclic or acyclic sampling, AddTimeSampling keeps each distinct one once, and TimeOf
 * maps a sample index back to seconds.
 */
#include "export/outputs/alembic/ArchiveTree.h"

#include <cstddef>

namespace zu::dlvo::exporter::alembic
{

namespace
{

// True when each step equals the one `period` places later; steps {1, 2, 1, 2} repeat with period
// 2.
bool StepsRepeatWithPeriod(const std::vector<double>& steps, std::size_t period)
{
    for (std::size_t i = 0; i + period < steps.size(); ++i)
    {
        if (steps[i + period] != steps[i])
        {
            return false;
        }
    }
    return true;
}

} // namespace

double TimeSampling::TimeOf(std::size_t index) const
{
    const std::size_t perCycle = storedTimes.size();
    if (timePerCycle == kAcyclicTimePerCycle || perCycle == 0)
    {
        return index < perCycle ? storedTimes[index] : 0.0;
    }
    // Stored {0, 0.25} with a cycle of 1 gives index 3 the time 0.25 + 1 × 1 = 1.25.
    return storedTimes[index % perCycle] + static_cast<double>(index / perCycle) * timePerCycle;
}

TimeSampling ChooseTimeSampling(const std::vector<double>& times)
{
    if (times.empty())
    {
        return TimeSampling{};
    }
    if (times.size() == 1)
    {
        return TimeSampling{1.0, {times[0]}};
    }
    if (times.size() == 2)
    {
        return TimeSampling{times[1] - times[0], {times[0]}};
    }

    std::vector<double> steps;
    for (std::size_t i = 1; i < times.size(); ++i)
    {
        steps.push_back(times[i] - times[i - 1]);
    }
    // Times {0, 1, 2, 3} give steps {1, 1, 1}; period 1 repeats, so the result is a cycle of 1
    // that stores {0}.
    for (std::size_t period = 1; period + 1 < steps.size(); ++period)
    {
        if (StepsRepeatWithPeriod(steps, period))
        {
            return TimeSampling{times[period] - times[0],
                                std::vector<double>(times.begin(), times.begin() + period)};
        }
    }
    return TimeSampling{TimeSampling::kAcyclicTimePerCycle, times};
}

uint32_t ArchiveTree::AddTimeSampling(const TimeSampling& sampling)
{
    for (std::size_t i = 0; i < timeSamplings.size(); ++i)
    {
        if (timeSamplings[i] == sampling)
        {
            return static_cast<uint32_t>(i);
        }
    }
    timeSamplings.push_back(sampling);
    return static_cast<uint32_t>(timeSamplings.size() - 1);
}

} // namespace zu::dlvo::exporter::alembic
