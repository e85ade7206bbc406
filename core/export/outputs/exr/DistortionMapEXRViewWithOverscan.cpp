/*
 * Writes the lens distortion and undistortion maps of each camera sample. Process decodes the
 * camera and picks a file path for each map that is switched on. WriteMaps builds one camera-model
 * wrapper, sets its window scaled by the overscan and computes both sizes. It then reserves memory
 * from the shared budget for the larger map. Inside a TBB isolation scope, WriteMapsWithin makes
 * each requested map through the generator and writes it as an EXR image. Every failure becomes an
 * "EXR" record and returns early.
 */
#include "export/outputs/exr/DistortionMapEXRViewWithOverscan.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/DecodeCamera.h"
#include "export/ExportErrors.h"
#include "export/FrameLabels.h"
#include "geometry/Camera.h"
#include "geometry/CameraArchives.h"
#include "io/packets/ZuDataStreamImage.h"
#include "optics/DistortionMapGenerator.h"
#include "optics/ZuCameraModelWrapper.h"

#include <tbb/task_arena.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace zu::dlvo::exporter::exr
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
    // Anything above -1 truncates to a representable value, e.g. -0.5 gives 0 and 1920.7 gives
    // 1920; 2147483648.0 is the first value an int32_t cannot hold, and NaN and infinities also
    // give -1.
    if (!std::isfinite(value) || value <= -1.0 || value >= 2147483648.0)
    {
        return -1;
    }
    return static_cast<int32_t>(value);
}

using MapFactory = Generator::MapPointer (*)(const ZuCameraModelWrapper&, uint32_t, uint32_t, uint32_t);

// create is one of the generator's two factories. A null map or an empty image is reported with
// the label and returns false; otherwise the result of writing the map as an StMap at the display
// size is returned as is.
bool WriteMapImage(MapFactory create, uint64_t label, const std::string& path, MapSize display,
                   const DistortionMapEXRViewWithOverscan::MapRequest& request)
{
    const Generator::MapPointer map = create(request.wrapper, static_cast<uint32_t>(request.size.width),
                                             static_cast<uint32_t>(request.size.height), request.timecode);
    if (!map)
    {
        error::ReportIn(error::ExrCategory, error::value::kFailed, kGenerateFailure + std::to_string(label));
        return false;
    }
    if (map->GetImagePtr() == nullptr || map->GetImageSizeInBytes() == 0)
    {
        error::ReportIn(error::ExrCategory, error::value::kFailed, kImageFailure + std::to_string(label));
        return false;
    }
    return Generator::WriteDistortionMapEXR(path, *map, Generator::StMap, display.width, display.height);
}

constexpr uint64_t kMebibyte = uint64_t{1} << 20;

std::string MapSizeText(const char* map, MapSize size)
{
    return std::string(map) + " map " + std::to_string(size.width) + " x " + std::to_string(size.height);
}

// The requested maps' sizes and the memory they need, against the budget.
void ReportMapsTooLarge(uint64_t label, const DistortionMapEXRViewWithOverscan::MapSizes& sizes,
                        bool distortion, bool undistortion, uint64_t needed, uint64_t budget)
{
    std::string maps;
    if (distortion)
    {
        maps = MapSizeText("distortion", sizes.distortion);
    }
    if (undistortion)
    {
        maps += (maps.empty() ? "" : ", ") + MapSizeText("undistortion", sizes.undistortion);
    }
    // The need is rounded up to whole MiB and the budget down, e.g. 5 MiB plus one byte reads as 6
    // MiB.
    error::Report(error::Error(error::value::kOutOfMemory, error::ExrCategory,
                               "lens maps of camera sample " + std::to_string(label) + " (" + maps +
                                   ") need " + std::to_string((needed + kMebibyte - 1) / kMebibyte) +
                                   " MiB, more than the " + std::to_string(budget / kMebibyte) +
                                   " MiB the lens-map export may use"));
}

} // namespace

// An overscan below 1.0 is raised to 1.0, so the undistortion map is never smaller than the image.
// Each view starts with a budget sized for the process.
DistortionMapEXRViewWithOverscan::DistortionMapEXRViewWithOverscan(
    int32_t imageWidth, double pixelAspect, OutputConfig config, bool distortionMaps, bool undistortionMaps,
    const time::TimecodeRange& range, bool labelByTimecode, uint64_t startLabel, double overscan)
    : DistortionMapEXRView(std::move(config), distortionMaps, undistortionMaps, range, labelByTimecode,
                           startLabel),
      settings_{imageWidth, pixelAspect, overscan < 1.0 ? 1.0 : overscan},
      memory_(std::make_shared<LensMapMemoryBudget>(LensMapMemoryBudget::ForThisProcess()))
{
}

// Example: width 1920, pixel aspect 1.0, overscan 1.1 and a frustum aspect of 16/9 give a
// distortion map of 1920 x 1080 and an undistortion map of 2112 x 1188. The undistortion width is
// truncated; both heights are rounded.
DistortionMapEXRViewWithOverscan::MapSizes
DistortionMapEXRViewWithOverscan::ComputeMapSizes(const MapSettings& settings,
                                                  const std::optional<double>& frustumAspect)
{
    const double aspect = frustumAspect.value_or(1.0);
    const double width = settings.imageWidth;
    MapSizes sizes;
    sizes.distortion = {settings.imageWidth, TruncateSide(std::round(width * settings.pixelAspect / aspect))};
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
        error::ReportIn(error::ExrCategory, error::value::kFailed,
                        "failed to deserialize camera sample " + std::to_string(label));
        return;
    }
    std::optional<std::string> distortionPath;
    std::optional<std::string> undistortionPath;
    // An empty path means that map is not wanted; WriteMaps goes by the paths alone.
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
    const std::unique_ptr<ZuCameraModelWrapper> wrapper =
        ZuCameraModelWrapper::CreateFromCamera(camera, fits_.get());
    // One record is made per wanted map, so with both switches on a failed wrapper gives two
    // records.
    if (!wrapper)
    {
        for (const auto* path : {&distortionPath, &undistortionPath})
        {
            if (path->has_value())
            {
                error::ReportIn(error::ExrCategory, error::value::kFailed,
                                kGenerateFailure + std::to_string(label));
            }
        }
        return;
    }
    const MapSizes sizes = ComputeMapSizes(settings, camera.optical.GetAspectRatio());
    const double s = settings.overscan;
    const auto& optical = camera.optical;
    // Both maps come from this wrapper with this window.
    wrapper->SetDistortionMapWindow({s * optical.left, s * optical.top},
                                    {s * optical.right, s * optical.bottom});
    // The larger of the two needs is reserved, not their sum, since WriteMapsWithin makes the maps
    // one after the other; an unwanted map counts as 0.
    const uint64_t needed = std::max(
        distortionPath ? LensMapPeakBytes(sizes.distortion.width, sizes.distortion.height) : 0,
        undistortionPath ? LensMapPeakBytes(sizes.undistortion.width, sizes.undistortion.height) : 0);
    // Without a reservation no map is written; the reservation object lives until this call
    // returns.
    const std::optional<LensMapMemoryBudget::Reservation> memory = memory_->Reserve(needed);
    if (!memory)
    {
        ReportMapsTooLarge(label, sizes, distortionPath.has_value(), undistortionPath.has_value(), needed,
                           memory_->Total());
        return;
    }
    // While this frame holds its memory, the thread runs only the maps' own parallel work: a sample picked
    // up while it waits for them would hold a second frame's maps, or wait for memory this one holds.
    tbb::this_task_arena::isolate(
        [&] { WriteMapsWithin(*wrapper, sizes, distortionPath, undistortionPath, label); });
}

// Distortion is written before undistortion, each at its own map size as the display size, with
// timecode word 0.
void DistortionMapEXRViewWithOverscan::WriteMapsWithin(const ZuCameraModelWrapper& wrapper,
                                                       const MapSizes& sizes,
                                                       const std::optional<std::string>& distortionPath,
                                                       const std::optional<std::string>& undistortionPath,
                                                       uint64_t label) const
{
    if (distortionPath)
    {
        WriteDistortionMap(label, *distortionPath, sizes.distortion, {wrapper, sizes.distortion, 0});
    }
    if (undistortionPath)
    {
        WriteUndistortionMap(label, *undistortionPath, sizes.undistortion, {wrapper, sizes.undistortion, 0});
    }
}

// Differs from WriteUndistortionMap only in the factory it passes.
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

} // namespace zu::dlvo::exporter::exr
