/*
 * Finds the phase shift that best lines up integer arrival times with a regular grid, using a
 * halving search on a squared-distance cost.
 */
#include "export/ArrivalPhase.h"

#include <algorithm>
#include <cmath>

namespace zu::dlvo::exporter
{
namespace
{

constexpr int kMaximumIterations = 30;

// Distance of m to the nearest multiple of the period.
double DistanceToGrid(double m, double period)
{
    const double below = std::floor(m / period);
    return std::min(m - below * period, (below + 1.0) * period - m);
}

// Each distance to the nearest grid point, divided by half a period, lies in [0, 1], so the cost
// runs from 0 (every arrival on the grid) up to the number of arrivals.
double GridCost(const std::vector<int64_t>& arrivals, int64_t reference, double phase, double period,
                double halfPeriod)
{
    double cost = 0.0;
    for (const int64_t arrival : arrivals)
    {
        const double m = static_cast<double>(arrival - reference) + phase;
        const double relative = DistanceToGrid(m, period) / halfPeriod;
        cost += relative * relative;
    }
    return cost;
}

} // namespace

// The search starts at phase 0 with a step of half a period. A better candidate keeps the
// direction; a worse one turns it and goes back to the best, and the step halves every round. At
// 50 Hz the period is 20 ms, the first probe is 5 ms, and the next is 7.5 or -2.5.
PhaseEstimate EstimateArrivalPhase(const std::vector<int64_t>& arrivals, double frequency, int64_t reference)
{
    const double period = 1000.0 / frequency;
    const double halfPeriod = period * 0.5;
    double step = halfPeriod;
    double phase = 0.0;
    PhaseEstimate best;
    bool first = true;
    double previousRounded = 0.0;
    for (int iteration = 0;;)
    {
        const double cost = GridCost(arrivals, reference, phase, period, halfPeriod);
        if (first || cost < best.cost)
        {
            best = {cost, phase};
            first = false;
        }
        else
        {
            step = -step;
            phase = best.phase;
        }
        step *= 0.5;
        phase += step;
        const double rounded = std::round(100.0 * phase) / 100.0;
        // previousRounded starts at 0, so with a period under 0.02 ms the first probe rounds to 0
        // and the search stops after it.
        if (rounded == previousRounded || ++iteration == kMaximumIterations)
        {
            break;
        }
        previousRounded = rounded;
    }
    return best;
}

} // namespace zu::dlvo::exporter
