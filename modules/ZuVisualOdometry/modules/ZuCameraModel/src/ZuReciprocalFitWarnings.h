#pragma once

// What the reciprocal fits tell the core's log when their result may be off: a grid that had to leave
// the model's image area, and a fit that stopped without converging. The lens library's own logger is
// silent as shipped, so these go to the core's log, where a user sees them.

#include <cstddef>

namespace ZuReciprocalFitWarnings
{

// A fit has at least as many grid points as coefficients; fewer say nothing about the lens between
// them, so the fit samples the whole sensor instead.
inline bool IsTooFewGridPoints(std::size_t points, int coefficients)
{
    return points < static_cast<std::size_t>(coefficients);
}

void LogAreaFallback(int distortionType, std::size_t points, int coefficients);
// Nothing is logged for a fit that converged.
void LogUnconverged(int distortionType, bool converged, bool trialLimitReached, int trials,
                    double pixelError);

} // namespace ZuReciprocalFitWarnings
