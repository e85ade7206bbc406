#pragma once

#include "export/outputs/exr/DistortionMapEXRView.h"
#include "export/outputs/exr/LensMapMemory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZuCameraModelWrapper;

namespace zu::optics
{
class ReciprocalFitCache;
}

namespace zu::utility::geometry
{
struct Camera;
}

namespace zu::dlvo::exporter::exr
{

// Writes, per camera sample, the lens distortion map (track "LensDistortion") and the undistortion map
// over the overscan area (track "LensUndistortion") as EXR images named by the sample's frame label. Every
// Process builds its own camera-model wrapper, so several threads may process samples at once; given a
// cache of fits, the wrappers are fitted through it.
class DistortionMapEXRViewWithOverscan : public DistortionMapEXRView
{
public:
    struct MapSettings
    {
        int32_t imageWidth = 0;
        double pixelAspect = 1.0;
        // Never below 1.0.
        double overscan = 1.0;
    };

    struct MapSize
    {
        int32_t width = 0;
        int32_t height = 0;

        bool operator==(const MapSize&) const = default;
    };

    struct MapSizes
    {
        MapSize distortion;
        MapSize undistortion;
    };

    // What one map is made from: the wrapper with its window set, the map's size and the timecode word.
    struct MapRequest
    {
        const ZuCameraModelWrapper& wrapper;
        MapSize size;
        uint32_t timecode = 0;
    };

    DistortionMapEXRViewWithOverscan(int32_t imageWidth, double pixelAspect, OutputConfig config,
                                     bool distortionMaps, bool undistortionMaps,
                                     const time::TimecodeRange& range, bool labelByTimecode,
                                     uint64_t startLabel, double overscan);

    void Process(std::span<const uint8_t> payload, uint64_t label) const override;

    std::string MapFileName(uint64_t label, bool undistortion) const;
    void WriteMaps(const utility::geometry::Camera& camera, const MapSettings& settings,
                   const std::optional<std::string>& distortionPath,
                   const std::optional<std::string>& undistortionPath, uint64_t label) const;
    bool WriteDistortionMap(uint64_t label, const std::string& path, MapSize display,
                            const MapRequest& request) const;
    bool WriteUndistortionMap(uint64_t label, const std::string& path, MapSize display,
                              const MapRequest& request) const;

    const MapSettings& GetMapSettings() const { return settings_; }
    // The memory all frames' maps may hold at once; LensMapMemoryBudget::ForThisProcess () unless set.
    // Set it before the samples are processed.
    void SetMemoryBudget(uint64_t bytes) { memory_ = std::make_shared<LensMapMemoryBudget>(bytes); }
    uint64_t GetMemoryBudget() const { return memory_->Total(); }
    // The fits the lens models are built with (null: each fitted for itself). Set it before the samples
    // are processed.
    void SetReciprocalFits(std::shared_ptr<optics::ReciprocalFitCache> fits) { fits_ = std::move(fits); }

    // Distortion: W x round(W P / a); undistortion: trunc(W S) x round(W S P / a); a is the frustum
    // aspect (1.0 without one). A size that is not finite or beyond 32 bits becomes -1, which no map takes.
    static MapSizes ComputeMapSizes(const MapSettings& settings, const std::optional<double>& frustumAspect);

private:
    void WriteMapsWithin(const ZuCameraModelWrapper& wrapper, const MapSizes& sizes,
                         const std::optional<std::string>& distortionPath,
                         const std::optional<std::string>& undistortionPath, uint64_t label) const;

    MapSettings settings_;
    // Shared by the threads that process samples at once.
    std::shared_ptr<LensMapMemoryBudget> memory_;
    std::shared_ptr<optics::ReciprocalFitCache> fits_;
};

} // namespace zu::dlvo::exporter::exr
