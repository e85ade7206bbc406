/*
 * Implements the image packet and its film-image and distortion-map kinds as one byte block: the
 * 20-byte header followed by the pixel bytes. The header's channels, depth, width and height
 * decide the pixel byte count, and UpdateImageSize resizes the block to it, recording the size
 * reached in pixelBytes_. The mutable Ptr and GetImagePtr update the block on demand, while const
 * access leaves it as it is. FromPtr and SetSize restore the previous header whenever the resize
 * fails. The kinds differ only in the type word the constructor writes.
 */
#include "io/packets/ZuDataStreamImage.h"

#include <cstring>
#include <new>

namespace
{

constexpr size_t kImageHeaderSize = sizeof(ImageHeader);

uint64_t PixelBytes(const ImageHeader& header)
{
    // The factors are widened to 64 bits before multiplying; for example, 2 channels, depth 4 and
    // 1920 by 1080 give 16588800.
    return uint64_t{header.channels} * header.depth * header.width * header.height;
}

// The four factors fit in 96 bits; a product above the 32-bit limit is refused before it can wrap.
bool FitsPixelLimit(const ImageHeader& header)
{
    const uint64_t perPixel = uint64_t{header.channels} * header.depth;
    const uint64_t pixels = uint64_t{header.width} * header.height;
    // Division avoids the product. With 2 channels and depth 4, perPixel is 8, so at most
    // 536870911 pixels fit. When perPixel is 0, every size gives zero bytes.
    return perPixel == 0 || pixels <= ZuDataStreamImage::kMaxPixelBytes / perPixel;
}

} // namespace

ZuDataStreamImage* ZuDataStreamImage::Create()
{
    // Channels and depth start at 0, so the pixel count stays 0 until they change.
    return new ZuDataStreamImage(eImage, 0, 0);
}

void ZuDataStreamImage::Destroy(ZuDataStreamImage*& packet)
{
    ZuDestroyPacket(packet);
}

ZuDataStreamImage::ZuDataStreamImage(ePacketType type, Channels channels, Depth depth)
    : block_(kImageHeaderSize, 0)
{
    ImageHeader& header = Header();
    header.packetType = type;
    header.channels = channels;
    header.depth = depth;
    // Sides start at 1, not 0.
    header.width = 1;
    header.height = 1;
}

ZuDataStreamImage::~ZuDataStreamImage() = default;

ImageHeader& ZuDataStreamImage::Header()
{
    return *reinterpret_cast<ImageHeader*>(block_.data());
}

const ImageHeader& ZuDataStreamImage::Header() const
{
    return *reinterpret_cast<const ImageHeader*>(block_.data());
}

size_t ZuDataStreamImage::GetHeaderInBytes() const
{
    return kImageHeaderSize;
}

bool ZuDataStreamImage::UpdateImageSize()
{
    if (!FitsPixelLimit(Header()))
    {
        return false;
    }
    const uint64_t wanted = PixelBytes(Header());
    // An unchanged count skips the resize.
    if (wanted == pixelBytes_)
    {
        return true;
    }
    try
    {
        // If the allocation fails, the block keeps its old size and contents, and the caller
        // restores the header.
        block_.resize(kImageHeaderSize + wanted);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // pixelBytes_ changes only after a successful resize, so GetSizeInBytes never exceeds the
    // block.
    pixelBytes_ = wanted;
    return true;
}

bool ZuDataStreamImage::FromPtr(const uint8_t* data, const size_t& size)
{
    if (data == nullptr || size < kImageHeaderSize)
    {
        OnDecodingFromPtrError(kWrongSizeText);
        return false;
    }
    // The header is checked in a local copy, so a refused input leaves the packet untouched.
    ImageHeader incoming;
    std::memcpy(&incoming, data, kImageHeaderSize);
    // The bytes must hold the pixels the header claims before any storage is sized for them.
    if (!FitsPixelLimit(incoming) || size - kImageHeaderSize < PixelBytes(incoming))
    {
        OnDecodingFromPtrError(kWrongSizeText);
        return false;
    }
    // The subtraction above cannot wrap, because size is at least 20 by then.
    const ImageHeader previous = Header();
    Header() = incoming;
    if (!UpdateImageSize())
    {
        Header() = previous;
        OnDecodingFromPtrError(kWrongSizeText);
        return false;
    }
    // CopyFromBytes copies 20 plus the pixel bytes, header included. For example, 2 channels,
    // depth 4 and 3 by 2 need 68 bytes; given 80 bytes, it copies 68.
    return CopyFromBytes(data, size);
}

size_t ZuDataStreamImage::GetSizeInBytes() const
{
    return kImageHeaderSize + pixelBytes_;
}

// No update here, so the block may lag behind a header changed since the last update.
const uint8_t* ZuDataStreamImage::Ptr() const
{
    return block_.data();
}

uint8_t* ZuDataStreamImage::Ptr()
{
    // The result is not checked; on failure the block keeps its last size, which GetSizeInBytes
    // still reports.
    UpdateImageSize();
    return block_.data();
}

ZuDataStreamImage::Channels ZuDataStreamImage::GetChannels() const
{
    return Header().channels;
}

ZuDataStreamImage::Depth ZuDataStreamImage::GetDepth() const
{
    return Header().depth;
}

uint32_t ZuDataStreamImage::GetWidth() const
{
    return Header().width;
}

uint32_t ZuDataStreamImage::GetHeight() const
{
    return Header().height;
}

void ZuDataStreamImage::GetSize(uint32_t& width, uint32_t& height) const
{
    width = Header().width;
    height = Header().height;
}

uint32_t ZuDataStreamImage::GetTimeCode() const
{
    return Header().timecode;
}

void ZuDataStreamImage::SetTimeCode(uint32_t timecode)
{
    Header().timecode = timecode;
}

bool ZuDataStreamImage::SetSize(uint32_t width, uint32_t height)
{
    // A zero side is refused before the header is touched.
    if (width == 0 || height == 0)
    {
        return false;
    }
    const ImageHeader previous = Header();
    Header().width = width;
    Header().height = height;
    if (!UpdateImageSize())
    {
        Header() = previous;
        return false;
    }
    return true;
}

size_t ZuDataStreamImage::GetImageSizeInBytes() const
{
    // Taken from the header, so it can differ from GetSizeInBytes until the storage is updated.
    return PixelBytes(Header());
}

const uint8_t* ZuDataStreamImage::GetImagePtr() const
{
    return block_.data() + kImageHeaderSize;
}

uint8_t* ZuDataStreamImage::GetImagePtr()
{
    UpdateImageSize();
    return block_.data() + kImageHeaderSize;
}

// The new image is 1 by 1, and its block holds only the header until Ptr, GetImagePtr or SetSize
// updates it.
ZuDataStreamFilmImage* ZuDataStreamFilmImage::Create(Channels channels, Depth depth)
{
    return new ZuDataStreamFilmImage(channels, depth);
}

void ZuDataStreamFilmImage::Destroy(ZuDataStreamFilmImage*& packet)
{
    ZuDestroyPacket(packet);
}

ZuDataStreamFilmImage::ZuDataStreamFilmImage(Channels channels, Depth depth)
    : ZuDataStreamImage(eFilmImage, channels, depth)
{
}

ZuDataStreamFilmImage::~ZuDataStreamFilmImage() = default;

// Same rule as the film image, with type word 16.
ZuDataStreamDistortMap* ZuDataStreamDistortMap::Create(Channels channels, Depth depth)
{
    return new ZuDataStreamDistortMap(channels, depth);
}

void ZuDataStreamDistortMap::Destroy(ZuDataStreamDistortMap*& packet)
{
    ZuDestroyPacket(packet);
}

ZuDataStreamDistortMap::ZuDataStreamDistortMap(Channels channels, Depth depth)
    : ZuDataStreamImage(eDistortMap, channels, depth)
{
}

ZuDataStreamDistortMap::~ZuDataStreamDistortMap() = default;
