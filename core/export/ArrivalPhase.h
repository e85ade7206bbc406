#pragma once

#include <cstdint>
#include <vector>

namespace zu::dlvo::exporter
{

struct PhaseEstimate
{
    double cost = 0.0;
    // Milliseconds.
    double phase = 0.0;
};

// The shift that puts the arrival times closest to a grid of period 1000 / frequency milliseconds through
// the reference arrival: a halving search of at most 30 steps, which stops early once the candidate
// repeats at a hundredth of a millisecond. The frequency must be positive and finite.
PhaseEstimate EstimateArrivalPhase(const std::vector<int64_t>& arrivals, double frequency, int64_t reference);

} // namespace zu::dlvo::exporter
