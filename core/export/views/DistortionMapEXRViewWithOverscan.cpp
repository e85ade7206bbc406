/*
 * Writes per-sample EXR lens distortion and undistortion maps with an overscan factor. Process
 * decodes the camera and builds a frame path for each map kind the view writes. WriteMaps builds
 * one camera model, sets its map window, and writes each map through WriteMapImage. Decode, model
 * and generation failures are reported through ReportExr with the sample's label and leave that
 * map unwritten.
 */
#include "export/views/DistortionMapEXRViewWithOverscan.h"

#include "export/views/DecodeCamera.h"
#include "export/views/FrameLabel.h"
#include "geometry/Camera.h"
#include "geometry/CameraArchives.h"
#include "io/packets/ZuDataStreamImage.h"
#include "optics/DistortionMapGenerator.h"
#include "optics/ZuCameraModelWrapper.h"

#include <cmath>
#include <limits>
#include <memory>

namespace zu::dlvo::view
{
namespace
{

using Generator = optics::DistortionMapGenerator;
using MapSize = DistortionMapEXRViewWithOverscan::MapSize;

constexpr const char* kGenerateFailure = "failed to generate lens distortion for camera sample ";
// The undistortion map's failures read "lens distortion" as well.
constexpr const char* kImageFailure = "failed to write EXR lens distortion image for camera sample ";

// Truncation toward zero; -1 for what no 32-bit side can hold.
int32_t TruncateSide(double value)
{
    // The upper bound is 2^31, one past the largest int32; values in (-1, 0) truncate to 0, so
    // only -1 and below, non-finite values and values from 2^31 up give -1.
    if (!std::isfinite(value) || value <= -1.0 || value >= 2147483648.0)
    {
        return -1;
    }
    return static_cast<int32_t>(value);
}

using MapFactory = Generator::MapPointer (*)(const ZuCameraModelWrapper&, uint32_t, uint32_t, uint32_t);

bool WriteMapImage(MapFactory create, uint64_t label, const std::string& path, MapSize display,
                   const DistortionMapEXRViewWithOverscan::MapRequest& request)
{
    // The map is generated at the request's size; the display size is passed separately to the EXR
    // writer.
    const Generator::MapPointer map = create(request.wrapper, static_cast<uint32_t>(request.size.width),
                                             static_cast<uint32_t>(request.size.height), request.timecode);
    if (!map)
    {
        ReportExr(kGenerateFailure, label);
        return false;
    }
    // A map without pixel data counts as an image failure, distinct from generation returning
    // null.
    if (map->GetImagePtr() == nullptr || map->GetImageSizeInBytes() == 0)
    {
        ReportExr(kImageFailure, label);
        return false;
    }
    return Generator::WriteDistortionMapEXR(path, *map, Generator::StMap, display.width, display.height);
}

} // namespace

DistortionMapEXRViewWithOverscan::DistortionMapEXRViewWithOverscan(
    int32_t imageWidth, double pixelAspect, OutputConfig config, bool distortionMaps, bool undistortionMaps,
    const time::TimecodeRange& range, bool labelByTimecode, uint64_t startLabel, double overscan)
    : DistortionMapEXRView(std::move(config), distortionMaps, undistortionMaps, range, labelByTimecode,
                           startLabel),
      settings_{imageWidth, pixelAspect, overscan < 1.0 ? 1.0 : overscan}
{
}

DistortionMapEXRViewWithOverscan::MapSizes
DistortionMapEXRViewWithOverscan::ComputeMapSizes(const MapSettings& settings,
                                                  const std::optional<double>& frustumAspect)
{
    const double aspect = frustumAspect.value_or(1.0);
    const double width = settings.imageWidth;
    MapSizes sizes;
    // Distortion keeps the image width and rounds its height: width 1920, pixel aspect 1.0 and
    // frustum aspect 16/9 give 1920 × 1.0 / 1.778 ≈ 1080, so {1920, 1080}.
    sizes.distortion = {settings.imageWidth, TruncateSide(std::round(width * settings.pixelAspect / aspect))};
    // Undistortion truncates its width but rounds its height: with overscan 1.1 the same camera
    // gives 1920 × 1.1 = 2112 and 2112 / 1.778 ≈ 1188, so {2112, 1188}.
    sizes.undistortion = {
        TruncateSide(width * settings.overscan),
        TruncateSide(std::round(width * settings.overscan * settings.pixelAspect / aspect))};
    return sizes;
}

void DistortionMapEXRViewWithOverscan::Process(std::span<const uint8_t> payload, uint64_t label) const
{
    const std::optional<utility::geometry::Camera> camera = DecodeCamera(payload);
    if (!camera)
    {
        ReportExr("failed to deserialize camera sample ", label);
        return;
    }
    std::optional<std::string> distortionPath;
    std::optional<std::string> undistortionPath;
    // A path is set only for the map kinds this view writes; an empty optional makes WriteMaps
    // skip that map.
    if (WritesDistortionMaps())
    {
        distortionPath = MapFileName(label, false);
    }
    if (WritesUndistortionMaps())
    {
        undistortionPath = MapFileName(label, true);
    }
    WriteMaps(*camera, settings_, distortionPath, undistortionPath, label);
}

std::string DistortionMapEXRViewWithOverscan::MapFileName(uint64_t label, bool undistortion) const
{
    // Both kinds share label, extension and range, differing only in the name passed to
    // GetFramePath.
    return GetOutputConfig().GetFramePath(label, ".exr", undistortion ? "LensUndistortion" : "LensDistortion",
                                          GetRange());
}

void DistortionMapEXRViewWithOverscan::WriteMaps(const utility::geometry::Camera& camera,
                                                 const MapSettings& settings,
                                                 const std::optional<std::string>& distortionPath,
                                                 const std::optional<std::string>& undistortionPath,
                                                 uint64_t label) const
{
    // One wrapper per sample and call: models are never shared between threads.
    const std::unique_ptr<ZuCameraModelWrapper> wrapper = ZuCameraModelWrapper::CreateFromCamera(camera);
    if (!wrapper)
    {
        // Without a model neither map can be built: one generate-failure record is written for
        // each map that was asked for, so a view writing both logs twice.
        for (const auto* path : {&distortionPath, &undistortionPath})
        {
            if (path->has_value())
            {
                ReportExr(kGenerateFailure, label);
            }
        }
        return;
    }
    // Without an aspect ratio the map heights fall back to dividing by 1.
    const MapSizes sizes = ComputeMapSizes(settings, camera.optical.GetAspectRatio());
    const double s = settings.overscan;
    const auto& optical = camera.optical;
    // Both maps come from this wrapper with this window.
    wrapper->SetDistortionMapWindow({s * optical.left, s * optical.top},
                                    {s * optical.right, s * optical.bottom});
    if (distortionPath)
    {
        WriteDistortionMap(label, *distortionPath, sizes.distortion, {*wrapper, sizes.distortion, 0});
    }
    if (undistortionPath)
    {
        WriteUndistortionMap(label, *undistortionPath, sizes.undistortion, {*wrapper, sizes.undistortion, 0});
    }
}

bool DistortionMapEXRViewWithOverscan::WriteDistortionMap(uint64_t label, const std::string& path,
                                                          MapSize display, const MapRequest& request) const
{
    return WriteMapImage(&Generator::CreateDistortionMap, label, path, display, request);
}

bool DistortionMapEXRViewWithOverscan::WriteUndistortionMap(uint64_t label, const std::string& path,
                                                            MapSize display, const MapRequest& request) const
{
    return WriteMapImage(&Generator::CreateUndistortionMap, label, path, display, request);
}

} // namespace zu::dlvo::view
