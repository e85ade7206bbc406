#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZuCameraModelWrapper;
class ZuDataStreamCamTrack;
class ZuDataStreamDistortMap;
class ZuDataStreamOpticalParameters;

namespace zu::optics
{

// Turns camera-model wrappers into distortion and undistortion map images (two float channels per
// pixel) and writes such images as OpenEXR files. Stateless: several export workers call it at once,
// each with its own wrapper and map. Failures of the writers are reported as error records.
class DistortionMapGenerator
{
public:
    enum CoordinateSpace : int
    {
        // The stored values unchanged.
        Normalized = 0,
        // Texture coordinates of pixel centres, the vertical axis flipped.
        StMap = 1,
    };

    using MapPointer = std::shared_ptr<ZuDataStreamDistortMap>;

    // Empty when the map would not be finite: a side of 1, a window without area, or any value that
    // is not finite. A side of 0 gives the packet as created, without pixels copied into it.
    static MapPointer CreateDistortionMap(const ZuCameraModelWrapper& wrapper, uint32_t width,
                                          uint32_t height, uint32_t timecode);
    static MapPointer CreateUndistortionMap(const ZuCameraModelWrapper& wrapper, uint32_t width,
                                            uint32_t height, uint32_t timecode);
    // The timecode comes from the optical record; empty when no wrapper can be made.
    static MapPointer CreateDistortionMapFromPackets(const ZuDataStreamOpticalParameters& optical,
                                                     const ZuDataStreamCamTrack& tracking, uint32_t width,
                                                     uint32_t height);
    static MapPointer CreateUndistortionMapFromPackets(const ZuDataStreamOpticalParameters& optical,
                                                       const ZuDataStreamCamTrack& tracking, uint32_t width,
                                                       uint32_t height);

    // Both vectors become width x height values of the map's two coordinates in the given space.
    static bool GetPixelsFromDistortionPacket(const ZuDataStreamDistortMap& map, CoordinateSpace space,
                                              std::vector<float>& first, std::vector<float>& second);

    static bool WriteDistortionMapEXR(const std::string& path, const ZuDataStreamDistortMap& map,
                                      CoordinateSpace space, int32_t frameWidth, int32_t frameHeight);
    // The frame may not be larger than the map in either axis, and the vectors must hold the whole map.
    static bool WriteMapChannelsEXR(const std::string& path, const std::vector<float>& red,
                                    const std::vector<float>& green, uint32_t mapWidth, uint32_t mapHeight,
                                    int32_t frameWidth, int32_t frameHeight);
    static bool WriteMapChannelsEXR(const std::string& path, const std::vector<float>& red,
                                    const std::vector<float>& green, uint32_t mapWidth, uint32_t mapHeight);

    // Read-only byte views, for callers outside the system.
    struct ByteView
    {
        const uint8_t* data = nullptr;
        std::size_t size = 0;
    };
    static ByteView GetPacketBytes(const ZuDataStreamDistortMap& map);
    static ByteView GetPixelBytes(const ZuDataStreamDistortMap& map);
};

} // namespace zu::optics
