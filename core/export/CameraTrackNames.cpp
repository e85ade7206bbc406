/*
 * Lists the camera track names and tests a name against them by exact comparison.
 */
#include "export/CameraTrackNames.h"

#include <algorithm>

namespace zu::dlvo::app
{

const std::array<std::string_view, 2>& GetCameraTrackNames()
{
    // A static array, so the returned reference stays valid for the whole program.
    static constexpr std::array<std::string_view, 2> names{"ZuviCamera", "Camera"};
    return names;
}

bool IsCameraTrack(std::string_view track)
{
    const auto& names = GetCameraTrackNames();
    return std::find(names.begin(), names.end(), track) != names.end();
}

} // namespace zu::dlvo::app
