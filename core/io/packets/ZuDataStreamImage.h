#pragma once

#include "io/packets/ZuDataStreamBase.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The 20-byte header in front of an image's pixels.
struct ImageHeader
{
    uint32_t packetType;
    uint16_t channels;
    uint16_t depth;
    uint32_t width;
    uint32_t height;
    uint32_t timecode;
};

static_assert(sizeof(ImageHeader) == 20);
static_assert(offsetof(ImageHeader, channels) == 4);
static_assert(offsetof(ImageHeader, depth) == 6);
static_assert(offsetof(ImageHeader, width) == 8);
static_assert(offsetof(ImageHeader, height) == 12);
static_assert(offsetof(ImageHeader, timecode) == 16);

// An image packet (type 0): the header followed by channels x depth x width x height pixel bytes, row by
// row, in one block. The pixel storage follows the header when it is brought up to date (mutable Ptr,
// mutable GetImagePtr, SetSize, FromPtr); until then GetSizeInBytes reports the size last reached.
class ZU_DELVO_API ZuDataStreamImage : public ZuDataStreamBase
{
public:
    using Channels = uint16_t;
    using Depth = uint16_t;

    // The largest pixel byte count an image may hold: the layout counts pixels in 32 bits.
    static constexpr uint64_t kMaxPixelBytes = 0xFFFFFFFFull;

    static ZuDataStreamImage* Create();
    static void Destroy(ZuDataStreamImage*& packet);

    // Copies the header first, brings the storage up to date, then copies the whole packet. Fewer than
    // 20 bytes, a header whose pixels cannot be held, or fewer bytes than the header's pixels need, are
    // refused without change.
    bool FromPtr(const uint8_t* data, const size_t& size) override;
    size_t GetSizeInBytes() const override;
    const uint8_t* Ptr() const override;
    uint8_t* Ptr() override;

    Channels GetChannels() const;
    Depth GetDepth() const;
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    void GetSize(uint32_t& width, uint32_t& height) const;
    uint32_t GetTimeCode() const;
    void SetTimeCode(uint32_t timecode);

    // False, unchanged, for a zero side or pixels that cannot be held.
    bool SetSize(uint32_t width, uint32_t height);

    // channels x depth x width x height from the header, counted in 64 bits.
    size_t GetImageSizeInBytes() const;
    const uint8_t* GetImagePtr() const;
    uint8_t* GetImagePtr();

protected:
    ZuDataStreamImage(ePacketType type, Channels channels, Depth depth);
    ~ZuDataStreamImage() override;

    size_t GetHeaderInBytes() const;
    // Resizes the block to the header's pixel count; false, keeping the old block, when it cannot.
    bool UpdateImageSize();

private:
    ZuDataStreamImage(const ZuDataStreamImage&);
    ZuDataStreamImage& operator=(const ZuDataStreamImage&);

    ImageHeader& Header();
    const ImageHeader& Header() const;

    std::vector<uint8_t> block_;
    uint64_t pixelBytes_ = 0;
};

// A film image (packet type 4).
class ZU_DELVO_API ZuDataStreamFilmImage : public ZuDataStreamImage
{
public:
    static ZuDataStreamFilmImage* Create(Channels channels, Depth depth);
    static void Destroy(ZuDataStreamFilmImage*& packet);

protected:
    ZuDataStreamFilmImage(Channels channels, Depth depth);
    ~ZuDataStreamFilmImage() override;
};

// A lens distortion map (packet type 16); the map generator makes them with 2 channels of 4-byte floats.
class ZU_DELVO_API ZuDataStreamDistortMap : public ZuDataStreamImage
{
public:
    static ZuDataStreamDistortMap* Create(Channels channels, Depth depth);
    static void Destroy(ZuDataStreamDistortMap*& packet);

protected:
    ZuDataStreamDistortMap(Channels channels, Depth depth);
    ~ZuDataStreamDistortMap() override;
};
