#pragma once

#include "api/OutputConfig.h"
#include "io/UserHeader.h"
#include "time/TimecodeRange.h"

#include <cstdint>
#include <span>
#include <string>

class ZuDataStreamDistortMap;

namespace zu::dlvo::exporter::exr
{

// The shared state of the EXR lens-map views: which maps to write, the take's output naming, the export's
// range and the frame labelling. Its own Process writes recorded distortion-map packets as EXR images in
// the track "LensDistortion". Const operations may run on several threads at once for different samples.
class DistortionMapEXRView
{
public:
    // The configuration is taken over.
    DistortionMapEXRView(OutputConfig config, bool distortionMaps, bool undistortionMaps,
                         const time::TimecodeRange& range, bool labelByTimecode, uint64_t startLabel);
    virtual ~DistortionMapEXRView();
    DistortionMapEXRView(const DistortionMapEXRView&) = delete;
    DistortionMapEXRView& operator=(const DistortionMapEXRView&) = delete;

    // One sample's payload and label; failures are error records of the category "EXR".
    virtual void Process(std::span<const uint8_t> payload, uint64_t label) const;

    uint64_t FrameLabel(const UserHeader& header) const;
    static const char* Name() { return "DistortionMapEXRView"; }

    // Writes one recorded packet (null when none could be made) to the path.
    void WriteMap(const ZuDataStreamDistortMap* map, const std::string& path, uint64_t label) const;

    bool WritesDistortionMaps() const { return distortionMaps_; }
    bool WritesUndistortionMaps() const { return undistortionMaps_; }
    const OutputConfig& GetOutputConfig() const { return config_; }
    const time::TimecodeRange& GetRange() const { return range_; }

private:
    bool distortionMaps_;
    bool undistortionMaps_;
    OutputConfig config_;
    uint64_t startLabel_;
    bool labelByTimecode_;
    time::TimecodeRange range_;
};

} // namespace zu::dlvo::exporter::exr
