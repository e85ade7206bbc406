// Reading a map image's two coordinates in a chosen coordinate space.
#include "optics/DistortionMapGenerator.h"

#include "error/Error.h"
#include "error/Report.h"
#include "io/packets/ZuDataStreamImage.h"

#include <cstring>

namespace zu::optics
{
namespace
{

// A lower bound only; a map with more channels is read with its real channel count as the stride.
constexpr int kRequiredChannels = 2;

bool IsKnownSpace(DistortionMapGenerator::CoordinateSpace space)
{
    return space == DistortionMapGenerator::Normalized || space == DistortionMapGenerator::StMap;
}

// Two channels at least, and pixel data for every one of them.
bool HoldsWholeMap(const ZuDataStreamDistortMap& map)
{
    // Computed in 64 bits: 65536 x 65536 pixels would already overflow 32 bits.
    const uint64_t pixels = uint64_t{map.GetWidth()} * map.GetHeight();
    return map.GetChannels() >= kRequiredChannels &&
           map.GetImageSizeInBytes() >= pixels * map.GetChannels() * sizeof(float);
}

float ReadFloat(const uint8_t* pixels, uint64_t index)
{
    float value = 0.0F;
    // memcpy reads the float from a byte buffer that may not be aligned for float, without casting
    // the pointer.
    std::memcpy(&value, pixels + index * sizeof(float), sizeof(float));
    return value;
}

} // namespace

bool DistortionMapGenerator::GetPixelsFromDistortionPacket(const ZuDataStreamDistortMap& map,
                                                           CoordinateSpace space, std::vector<float>& first,
                                                           std::vector<float>& second)
{
    const uint64_t width = map.GetWidth();
    const uint64_t height = map.GetHeight();
    // Both outputs are sized and zeroed before any check, so on failure the caller holds
    // zero-filled vectors of the map's size.
    first.assign(width * height, 0.0F);
    second.assign(width * height, 0.0F);
    if (!IsKnownSpace(space))
    {
        zu::error::ReportIn(zu::error::DefaultCategory, zu::error::value::kLensMapFailed, "not implemented");
        return false;
    }
    if (!HoldsWholeMap(map))
    {
        zu::error::ReportIn(zu::error::DefaultCategory, zu::error::value::kLensMapFailed,
                            "invalid map image");
        return false;
    }
    const uint64_t channels = map.GetChannels();
    const uint8_t* pixels = map.GetImagePtr();
    // Single precision throughout, as the texture coordinates are stored.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The two coordinates of pixel i sit at channels * i and channels * i + 1; any further
    // channels are skipped.
    for (uint64_t i = 0; i < width * height; ++i)
    {
        const float x = ReadFloat(pixels, channels * i);
        const float y = ReadFloat(pixels, channels * i + 1);
        if (space == StMap)
        {
            // Example with w = 4: x = 0 gives 0.5 / 4 = 0.125, the first pixel's centre, and x = 1
            // gives 3.5 / 4 = 0.875, the last pixel's centre.
            first[i] = ((w - 1.0F) * x + 0.5F) / w;
            // The vertical axis is flipped. With h = 4, y = 0 gives 0.875 and y = 1 gives 0.125.
            second[i] = ((h - 1.0F) * (1.0F - y) + 0.5F) / h;
        }
        else
        {
            first[i] = x;
            second[i] = y;
        }
    }
    return true;
}

} // namespace zu::optics
