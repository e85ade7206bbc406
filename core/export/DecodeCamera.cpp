/*
 * Reads and writes camera payloads in two forms, a text archive and a compact form marked by its
 * first byte. On writing, it falls back to the text archive when the compact values would not
 * match what text gives.
 */
#include "export/DecodeCamera.h"

#include "geometry/CameraArchives.h"
#include "log/Log.h"
#include "srz/CompactArchive.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"

#include <exception>
#include <string>

namespace zu::dlvo::exporter
{

std::optional<utility::geometry::Camera> DecodeCamera(std::span<const uint8_t> payload)
{
    utility::geometry::Camera camera;
    const bool loaded =
        IsCompactCamera(payload) ? LoadCompactCamera(payload, camera) : srz::LoadArchive(payload, camera);
    // An all-zero camera counts as a failure as well as a failed load.
    if (!loaded || camera == utility::geometry::Camera{})
    {
        return std::nullopt;
    }
    return camera;
}

void AppendCameraPayload(const utility::geometry::Camera& camera, std::vector<uint8_t>& payload)
{
    // start keeps the caller's length, so a rejected compact write is cut back to it before the
    // text archive is appended, and earlier bytes survive.
    const std::size_t start = payload.size();
    payload.push_back(kCompactCameraMark);
    srz::CompactOArchive archive(payload);
    archive& camera;
    if (!archive.AllTextExact())
    {
        payload.resize(start);
        srz::SaveArchive(payload, camera);
    }
}

bool IsCompactCamera(std::span<const uint8_t> payload)
{
    return !payload.empty() && payload.front() == kCompactCameraMark;
}

bool LoadCompactCamera(std::span<const uint8_t> payload, utility::geometry::Camera& camera)
{
    if (!IsCompactCamera(payload))
    {
        return false;
    }
    try
    {
        // subspan(1) skips the mark byte. Any byte left over makes the load fail, so the payload
        // must hold exactly one camera.
        srz::CompactIArchive archive(payload.subspan(1));
        archive& camera;
        if (archive.Remaining() == 0)
        {
            return true;
        }
        log::Log(log::Level::Error, "LoadArchive", "Loading failed: bytes left after a compact camera");
    }
    catch (const std::exception& error)
    {
        // Exceptions derived from std::exception are logged and turned into false, so DecodeCamera
        // gets an answer instead of an exception.
        log::Log(log::Level::Error, "LoadArchive",
                 std::string("Loading failed with exception: ") + error.what());
    }
    return false;
}

} // namespace zu::dlvo::exporter
