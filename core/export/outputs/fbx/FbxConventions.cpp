/*
 * Maps a target convention to its name, axis matrix and unit scale, and a track frame rate to an
 * FBX time mode and a custom rate. KeyTimeOfFrame combines the two rate helpers, so a key time
 * uses the mode and custom rate they give for that rate.
 */
#include "export/outputs/fbx/FbxConventions.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace zu::dlvo::exporter::fbx
{
namespace
{

constexpr double kFallbackCustomRate = 24.0;

bool IsUsableRate(double frameRate)
{
    // Rejects NaN, infinities, zero, negative rates, and rates at or above INT_MAX, which keeps
    // the int cast in TimeModeForFrameRate in range.
    return std::isfinite(frameRate) && frameRate > 0.0 &&
           frameRate < static_cast<double>(std::numeric_limits<int>::max());
}

} // namespace

std::string TargetConventionName(FbxTargetConvention target)
{
    switch (target)
    {
    case FbxTargetConvention::Generic:
        return "Generic";
    case FbxTargetConvention::Nuke:
        return "Nuke";
    case FbxTargetConvention::Undefined:
        // Undefined, and any value outside the enum, fall through to "Undefined".
        break;
    }
    return "Undefined";
}

fbx::FbxAMatrix AxisConversionMatrix(FbxTargetConvention target)
{
    using Rows = fbx::FbxAMatrix::Rows;
    if (target == FbxTargetConvention::Generic)
    {
        // A row vector (x, y, z, 1) comes out as (-z, y, -x, 1).
        return fbx::FbxAMatrix(Rows{{{0, 0, -1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}}});
    }
    if (target == FbxTargetConvention::Nuke)
    {
        // cos(pi) is exactly -1, but sin(pi) is a tiny nonzero value, so the matrix carries small
        // off-diagonal terms; the effect is (x, y, z) to (x, -y, -z).
        const double c = std::cos(std::numbers::pi);
        const double s = std::sin(std::numbers::pi);
        return fbx::FbxAMatrix(Rows{{{1, 0, 0, 0}, {0, c, -s, 0}, {0, s, c, 0}, {0, 0, 0, 1}}});
    }
    return fbx::FbxAMatrix();
}

double UnitScale(FbxTargetConvention target)
{
    // For example, 1.5 recorded metres become 150 under Generic.
    return target == FbxTargetConvention::Generic ? 100.0 : 1.0;
}

fbx::TimeMode TimeModeForFrameRate(double frameRate, bool dropFrame)
{
    using fbx::TimeMode;
    if (!IsUsableRate(frameRate))
    {
        return TimeMode::Custom;
    }
    // Truncation picks the case: 23.976 gives 23, 29.97 gives 29 and 59.94 gives 59, but 30.5 also
    // gives 30. The drop-frame flag matters only for 29 and 30.
    switch (static_cast<int>(frameRate))
    {
    case 23:
        return TimeMode::FilmFullFrame;
    case 24:
        return TimeMode::Frames24;
    case 25:
        return TimeMode::Pal;
    case 29:
        return dropFrame ? TimeMode::NtscDropFrame : TimeMode::NtscFullFrame;
    case 30:
        return dropFrame ? TimeMode::Frames30Drop : TimeMode::Frames30;
    case 48:
        return TimeMode::Frames48;
    case 50:
        return TimeMode::Frames50;
    case 59:
        return TimeMode::Frames59_94;
    case 60:
        return TimeMode::Frames60;
    case 72:
        return TimeMode::Frames72;
    case 96:
        return TimeMode::Frames96;
    case 100:
        return TimeMode::Frames100;
    case 119:
        return TimeMode::Frames119_88;
    case 120:
        return TimeMode::Frames120;
    case 1000:
        return TimeMode::Frames1000;
    default:
        return TimeMode::Custom;
    }
}

double CustomFrameRateFor(double frameRate)
{
    return IsUsableRate(frameRate) ? frameRate : kFallbackCustomRate;
}

fbx::FbxTime KeyTimeOfFrame(double frame, double frameRate)
{
    fbx::FbxTime time;
    // Key times never use drop-frame modes, so 29.97 maps to NtscFullFrame here; the custom rate
    // is passed for every rate, including ones with a fixed mode.
    time.SetFramePrecise(frame, TimeModeForFrameRate(frameRate, false), CustomFrameRateFor(frameRate));
    return time;
}

} // namespace zu::dlvo::exporter::fbx
