/*
 * Maps a distortion type number to its name through a fixed table of thirteen names, and tests a
 * parameter name against the four intrinsic names. Both are lookups into constant tables and keep
 * no other state.
 */
#include "export/LensTypeNames.h"

#include <algorithm>
#include <array>

namespace zu::dlvo::exporter
{
namespace
{

// This table is the JSON track's own: its type 1 is "OpenCV", whatever other catalogues call it.
constexpr std::array<std::string_view, 13> kLensTypeNames = {
    "Fov",
    "OpenCV",
    "Spherical",
    "Anamorphic",
    "SimpleAnamorphic",
    "SimpleSpherical",
    "SimpleBrownModel",
    "AnamorphicNew",
    "CineLensAnamorphicDegree4",
    "CineLensAnamorphicDegree6",
    "CineLensAnamorphicDegree2",
    "CineLensSphericalDegree6",
    "CineLensSphericalDegree2",
};

// IsIntrinsicParameterName compares against these by exact string equality, so case and spacing
// must match.
constexpr std::array<std::string_view, 4> kIntrinsicNames = {"H Focal", "V Focal", "H Image Center",
                                                             "V Image Center"};

} // namespace

std::string_view LensTypeName(int distortionType)
{
    // The check covers negatives as well as 13 and above: both -1 and 13 give "unknown" instead of
    // reading past the table.
    if (distortionType < 0 || distortionType >= static_cast<int>(kLensTypeNames.size()))
    {
        return "unknown";
    }
    return kLensTypeNames[static_cast<std::size_t>(distortionType)];
}

bool IsIntrinsicParameterName(std::string_view name)
{
    return std::find(kIntrinsicNames.begin(), kIntrinsicNames.end(), name) != kIntrinsicNames.end();
}

} // namespace zu::dlvo::exporter
