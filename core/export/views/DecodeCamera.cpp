/*
 * Decodes a camera payload with the compact decoder or the archive loader, as the payload's form
 * requires; a failed load or a default-equal camera yields nothing.
 */
#include "export/views/DecodeCamera.h"

#include "export/views/CompactCamera.h"
#include "geometry/CameraArchives.h"
#include "srz/LoadArchive.h"

namespace zu::dlvo::view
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

} // namespace zu::dlvo::view
