#include "export/DecodeCamera.h"

#include "export/CompactCamera.h"
#include "geometry/CameraArchives.h"
#include "srz/LoadArchive.h"

namespace zu::dlvo::exporter
{

std::optional<utility::geometry::Camera> DecodeCamera(std::span<const uint8_t> payload)
{
    utility::geometry::Camera camera;
    const bool loaded =
        IsCompactCamera(payload) ? LoadCompactCamera(payload, camera) : srz::LoadArchive(payload, camera);
    if (!loaded || camera == utility::geometry::Camera{})
    {
        return std::nullopt;
    }
    return camera;
}

} // namespace zu::dlvo::exporter
