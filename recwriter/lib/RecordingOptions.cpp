/*
 * Validates recording options, returning the first problem in a fixed order so the caller gets one
 * message at a time. Also decides drop-frame, either from an explicit setting or from the frame
 * rate.
 */
#include "RecordingOptions.h"

#include <cmath>

namespace zu::recwriter
{
namespace
{
constexpr int32_t kLastDistortionType = 13;

bool IsNear(double value, double target)
{
    // The tolerance is 0.005 fps, so any rate strictly between 29.965 and 29.975 counts as 29.97.
    return std::abs(value - target) < 0.005;
}
} // namespace

std::optional<std::string> FindOptionProblem(const RecordingOptions& options)
{
    if (options.root.empty())
    {
        return "--root: a recordings folder is required";
    }
    // Written as !(x > 0) so that NaN fails as well, and isfinite rejects infinity.
    if (!(options.frameRate > 0.0) || !std::isfinite(options.frameRate))
    {
        return "--fps: the frame rate must be a positive number";
    }
    if (options.takeCount < 0)
    {
        return "--takes: the take count must not be negative";
    }
    if (options.framesPerTake == 0)
    {
        return "--frames: a take needs at least one frame";
    }
    if (options.distortionType < -1 || options.distortionType > kLastDistortionType)
    {
        return "--distortion-type: " + std::to_string(options.distortionType) +
               " is no lens-model type (-1 for none, or 0 to 13)";
    }
    if (!(options.pointCloudRate > 0.0) || !std::isfinite(options.pointCloudRate))
    {
        return "--point-cloud-rate: the point-cloud rate must be a positive number";
    }
    if (options.pointsPerCloud < 1)
    {
        return "--points: a point cloud needs at least one point";
    }
    // Frames must stay below the rate rounded up. At 29.97 fps ceil gives 30, so frames 0 to 29
    // pass and 30 fails.
    if (options.startMinutes > 59 || options.startSeconds > 59 ||
        options.startFrames >= static_cast<uint8_t>(std::ceil(options.frameRate)) || options.startHours > 23)
    {
        return "--start-timecode: the start timecode is no time of day at this frame rate";
    }
    return std::nullopt;
}

bool UsesDropFrame(const RecordingOptions& options)
{
    // An explicit setting wins over the rate-based choice, so drop-frame can be forced on or off
    // at any rate.
    if (options.dropFrame)
    {
        return *options.dropFrame;
    }
    return IsNear(options.frameRate, 29.97) || IsNear(options.frameRate, 59.94);
}

} // namespace zu::recwriter
