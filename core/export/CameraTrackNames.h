#pragma once

#include <array>
#include <string_view>

namespace zu::dlvo::app
{

// The track names under which a media source records its camera.
const std::array<std::string_view, 2>& GetCameraTrackNames();

// Whether the track is a camera track: equal to one of the names, byte for byte.
bool IsCameraTrack(std::string_view track);

} // namespace zu::dlvo::app
