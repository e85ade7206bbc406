/*
 * Turns one recorded sample payload into an EXR lens-distortion image. Process makes a packet,
 * fills it from the payload and hands it to WriteMap, together with a frame path built from the
 * label, the track "LensDistortion" and the range. WriteMap reports an "EXR" failure for a missing
 * or empty packet and for a failed write.
 */
#include "export/outputs/exr/DistortionMapEXRView.h"

#include "error/Error.h"
#include "error/Report.h"
#include "export/ExportErrors.h"
#include "export/FrameLabels.h"
#include "export/outputs/exr/WriteDistortionMapExr.h"
#include "io/packets/DistortMapArchive.h"
#include "io/packets/ZuDataStreamImage.h"

#include <memory>

namespace zu::dlvo::exporter::exr
{

// The configuration is moved in; the range is copied.
DistortionMapEXRView::DistortionMapEXRView(OutputConfig config, bool distortionMaps, bool undistortionMaps,
                                           const time::TimecodeRange& range, bool labelByTimecode,
                                           uint64_t startLabel)
    : distortionMaps_(distortionMaps), undistortionMaps_(undistortionMaps), config_(std::move(config)),
      startLabel_(startLabel), labelByTimecode_(labelByTimecode), range_(range)
{
}

DistortionMapEXRView::~DistortionMapEXRView() = default;

uint64_t DistortionMapEXRView::FrameLabel(const UserHeader& header) const
{
    return ComputeFrameLabel(header, labelByTimecode_, startLabel_, range_);
}

void DistortionMapEXRView::Process(std::span<const uint8_t> payload, uint64_t label) const
{
    // The deleter sends the packet back through Destroy. A failed Create leaves map null, so
    // loading is skipped.
    const std::shared_ptr<ZuDataStreamDistortMap> map(ZuDataStreamDistortMap::Create(2, sizeof(float)),
                                                      [](ZuDataStreamDistortMap* packet)
                                                      { ZuDataStreamDistortMap::Destroy(packet); });
    if (map)
    {
        io::LoadDistortMap(payload, *map);
    }
    // Runs with a null packet too, so a failed Create still produces one failure record with the
    // label.
    WriteMap(map.get(), config_.GetFramePath(label, ".exr", "LensDistortion", range_), label);
}

void DistortionMapEXRView::WriteMap(const ZuDataStreamDistortMap* map, const std::string& path,
                                    uint64_t label) const
{
    // A packet the payload did not fill stores no pixels, whatever its header says.
    if (map == nullptr || StoredPixelBytes(*map) == 0)
    {
        error::ReportIn(error::ExrCategory, error::value::kFailed,
                        "failed to deserialize camera sample " + std::to_string(label));
        return;
    }
    if (!WriteDistortionMapExr(path, *map, nullptr))
    {
        error::ReportIn(error::ExrCategory, error::value::kFailed,
                        "failed to write EXR lens distortion image for camera sample " +
                            std::to_string(label));
    }
}

} // namespace zu::dlvo::exporter::exr
