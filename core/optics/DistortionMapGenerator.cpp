/*
 * Builds distortion and undistortion map packets by having a wrapper's camera model write straight
 * into a new packet's pixel buffer. All four public builders funnel into CreateMap and differ only
 * in MapKind. The packet variants first build a checked wrapper through CameraModelWrapperFactory
 * and take the timecode from the optical record. The byte views expose a finished packet's memory
 * without copying it.
 */
#include "optics/DistortionMapGenerator.h"

#include "ZuCameraModel.h"
#include "io/packets/ZuDataStreamImage.h"
#include "io/packets/ZuDataStreamOpticalParameters.h"
#include "optics/CameraModelWrapperFactory.h"
#include "optics/ZuCameraModelWrapper.h"

#include <climits>
#include <cmath>

namespace zu::optics
{
namespace
{

// Each pixel holds two floats, so a w x h map needs 2 * w * h * 4 bytes; CreateMap checks the
// packet against exactly that size.
constexpr ZuDataStreamImage::Channels kMapChannels = 2;
constexpr ZuDataStreamImage::Depth kMapDepth = sizeof(float);

enum class MapKind
{
    Distortion,
    Undistortion,
};

// The packet is released through Destroy by the deleter, which every copy of the returned
// MapPointer shares.
DistortionMapGenerator::MapPointer NewMapImage()
{
    return DistortionMapGenerator::MapPointer(ZuDataStreamDistortMap::Create(kMapChannels, kMapDepth),
                                              [](ZuDataStreamDistortMap* map)
                                              { ZuDataStreamDistortMap::Destroy(map); });
}

bool IsUsableSize(double extent)
{
    // Negative extents pass, so a window whose maximum lies below its minimum is still accepted.
    return std::isfinite(extent) && extent != 0.0;
}

// A window without area, or one that is not finite, would fill the map with infinities and NaNs.
bool HasUsableWindow(const ZuCameraModelWrapper& wrapper)
{
    // Example: a window from (-1, -0.5) to (1, 0.5) gives a size of (2, 1), usable on both axes.
    const Eigen::Vector2d size = wrapper.GetWindowMax() - wrapper.GetWindowMin();
    return IsUsableSize(size.x()) && IsUsableSize(size.y());
}

DistortionMapGenerator::MapPointer CreateMap(const ZuCameraModelWrapper& wrapper, uint32_t width,
                                             uint32_t height, uint32_t timecode, MapKind kind)
{
    // An invalid wrapper yields null even for a zero size, because this test comes first.
    if (!wrapper.IsValid())
    {
        return nullptr;
    }
    if (width == 0 || height == 0)
    {
        // Nothing to compute; the packet keeps the size it was created with.
        DistortionMapGenerator::MapPointer map = NewMapImage();
        // On this path the timecode is the only thing written into the packet.
        map->SetTimeCode(timecode);
        return map;
    }
    // A side of 1 divides by zero in the map's step; sides beyond int are no map size the models take.
    if (width == 1 || height == 1 || width > INT_MAX || height > INT_MAX || !HasUsableWindow(wrapper))
    {
        // The INT_MAX bounds guard the conversion to int when the size is built below.
        return nullptr;
    }
    DistortionMapGenerator::MapPointer map = NewMapImage();
    if (!map->SetSize(width, height))
    {
        return nullptr;
    }
    // The model writes straight into the image's pixels: no second buffer, no copy.
    const std::size_t values = std::size_t{2} * width * height;
    // Example: 1920 x 1080 gives 4,147,200 floats, or 16,588,800 bytes. The packet must hold
    // exactly that much, or the model would write past its end or leave part of it unfilled.
    if (values * sizeof(float) != map->GetImageSizeInBytes())
    {
        return nullptr;
    }
    auto* pixels = reinterpret_cast<float*>(map->GetImagePtr());
    const Eigen::Vector2i size(static_cast<int>(width), static_cast<int>(height));
    // This local shared_ptr keeps the model alive while it writes into the pixels.
    const std::shared_ptr<ZuCameraModel> model = wrapper.GetModel();
    // The model tests the values for finiteness while it writes them.
    const bool allFinite = kind == MapKind::Distortion ? model->GetDistortionMap(pixels, size)
                                                       : model->GetUndistortionMap(pixels, size);
    if (!allFinite)
    {
        // A packet holding any non-finite value is dropped together with its MapPointer.
        return nullptr;
    }
    // The timecode is set only once the pixels are known to be finite.
    map->SetTimeCode(timecode);
    return map;
}

DistortionMapGenerator::MapPointer CreateMapFromPackets(const ZuDataStreamOpticalParameters& optical,
                                                        const ZuDataStreamCamTrack& tracking, uint32_t width,
                                                        uint32_t height, MapKind kind)
{
    // The wrapper is freed when this function returns; the map packet keeps no link to it.
    const std::unique_ptr<ZuCameraModelWrapper> wrapper =
        CameraModelWrapperFactory::CreateWrapperFromPackets(optical, tracking);
    if (!wrapper)
    {
        return nullptr;
    }
    return CreateMap(*wrapper, width, height, optical.GetData().timecode, kind);
}

} // namespace

DistortionMapGenerator::MapPointer
DistortionMapGenerator::CreateDistortionMap(const ZuCameraModelWrapper& wrapper, uint32_t width,
                                            uint32_t height, uint32_t timecode)
{
    return CreateMap(wrapper, width, height, timecode, MapKind::Distortion);
}

DistortionMapGenerator::MapPointer
DistortionMapGenerator::CreateUndistortionMap(const ZuCameraModelWrapper& wrapper, uint32_t width,
                                              uint32_t height, uint32_t timecode)
{
    return CreateMap(wrapper, width, height, timecode, MapKind::Undistortion);
}

DistortionMapGenerator::MapPointer
DistortionMapGenerator::CreateDistortionMapFromPackets(const ZuDataStreamOpticalParameters& optical,
                                                       const ZuDataStreamCamTrack& tracking, uint32_t width,
                                                       uint32_t height)
{
    return CreateMapFromPackets(optical, tracking, width, height, MapKind::Distortion);
}

DistortionMapGenerator::MapPointer
DistortionMapGenerator::CreateUndistortionMapFromPackets(const ZuDataStreamOpticalParameters& optical,
                                                         const ZuDataStreamCamTrack& tracking, uint32_t width,
                                                         uint32_t height)
{
    return CreateMapFromPackets(optical, tracking, width, height, MapKind::Undistortion);
}

DistortionMapGenerator::ByteView DistortionMapGenerator::GetPacketBytes(const ZuDataStreamDistortMap& map)
{
    // The whole packet, header included. The view borrows the packet's memory and stays valid only
    // while the packet lives.
    return {map.ToPtr(), map.GetSizeInBytes()};
}

DistortionMapGenerator::ByteView DistortionMapGenerator::GetPixelBytes(const ZuDataStreamDistortMap& map)
{
    // Only the pixel buffer, laid out as the model wrote it.
    return {map.GetImagePtr(), map.GetImageSizeInBytes()};
}

} // namespace zu::optics
