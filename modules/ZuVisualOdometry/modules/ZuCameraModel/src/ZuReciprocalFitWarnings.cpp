/*
 * Turns reciprocal-fit outcomes into warning text for the core log, both under one context tag.
 * LogAreaFallback always logs, while LogUnconverged says nothing for a converged fit and otherwise
 * says whether the trial limit stopped it, then adds the RMS pixel error.
 */
#include "ZuReciprocalFitWarnings.h"

#include "log/Log.h"

#include <sstream>
#include <string>

namespace ZuReciprocalFitWarnings
{
namespace
{

// Both messages carry this tag, so the fit's warnings can be filtered together.
constexpr const char* kContext = "ComputeReciprocal";

} // namespace

void LogAreaFallback(int distortionType, std::size_t points, int coefficients)
{
    zu::log::Log(zu::log::Level::Warning, kContext,
                 "The image area of the lens model (type " + std::to_string(distortionType) + ") holds " +
                     std::to_string(points) + " grid points on the sensor, fewer than its " +
                     std::to_string(coefficients) +
                     " reciprocal coefficients: they are fitted over the whole sensor");
}

void LogUnconverged(int distortionType, bool converged, bool trialLimitReached, int trials, double pixelError)
{
    if (converged)
    {
        return;
    }
    std::ostringstream text;
    text << "The reciprocal coefficients of the lens model (type " << distortionType << ") ";
    // A reached limit reports the trial count; any other failure gets the plain wording, with no
    // count.
    if (trialLimitReached)
    {
        text << "did not converge within " << trials << " trials";
    }
    else
    {
        text << "could not be fitted";
    }
    text << "; undistortion is off by " << pixelError << " pixels (RMS over the fitted grid)";
    zu::log::Log(zu::log::Level::Warning, kContext, text.str());
}

} // namespace ZuReciprocalFitWarnings
