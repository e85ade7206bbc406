/*
 * Checks the packet classes' byte layouts: each kind's type word and starting size right after
 * creation, the offsets where FromPtr places fields read from raw bytes, and how image packets
 * size their pixel storage. FromPtr is given too few, exactly enough and more bytes than a packet
 * holds. A refused call must print the wrong-size line to standard error, return false and leave
 * the packet as it was. Image packets count only their 20-byte header until a mutable access or
 * SetSize brings the pixel storage up to date. Each test frees what it creates through the class's
 * Destroy, which also nulls the caller's pointer.
 */
#include "io/packets/ZuDataStreamCamTrack.h"
#include "io/packets/ZuDataStreamClipInfo.h"
#include "io/packets/ZuDataStreamImage.h"
#include "io/packets/ZuDataStreamOpticalParameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The whole text FromPtr writes to standard error for a wrong byte count, final newline included,
// so a match also shows nothing else was printed.
const std::string kWrongSizeLine =
    "ZuDataStreamBase::OnDecodingFromPtrError says \"Error during packet decoding: "
    "ZuDataStreamBase::FromPtr with wrong size \"\n";

// Runs the call with standard error captured; what it wrote.
std::string StderrOf(const std::function<void()>& call)
{
    ::testing::internal::CaptureStderr();
    // Capture starts before the call and GetCapturedStderr ends it, so each use sees only this
    // call's output; the tests' lambdas hand back FromPtr's result through a captured reference.
    call();
    return ::testing::internal::GetCapturedStderr();
}

// One row per packet kind: name becomes the test-name suffix, create builds a fresh packet, and
// type and size are what it must report before any bytes are read into it.
struct KindCase
{
    const char* name;
    std::function<ZuDataStreamBase*()> create;
    uint32_t type;
    size_t size;
};

class PacketKinds : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(PacketKinds, StartWithTheirTypeWordAndSize)
{
    ZuDataStreamBase* packet = GetParam().create();
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->GetPacketType(), GetParam().type);
    EXPECT_EQ(packet->GetSizeInBytes(), GetParam().size);
    // The mutable access brings an image's storage up to date first; after it both agree.
    const uint8_t* bytes = packet->ToPtr();
    EXPECT_EQ(bytes, static_cast<const ZuDataStreamBase*>(packet)->Ptr());
    // Destroy takes the pointer by reference, which is why the check after it sees null.
    ZuDataStreamBase::Destroy(packet);
    EXPECT_EQ(packet, nullptr);
}

// FilmImage and DistortMap are built with different arguments yet both report 20 bytes, like a
// default Image, because before a mutable access a new image packet counts only its header.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PacketKinds,
    ::testing::Values(KindCase{"Image", [] { return ZuDataStreamImage::Create(); }, 0, 20},
                      KindCase{"CamTrack", [] { return ZuDataStreamCamTrack::Create(); }, 1, 160},
                      KindCase{"FilmImage", [] { return ZuDataStreamFilmImage::Create(3, 1); }, 4, 20},
                      KindCase{"DistortMap", [] { return ZuDataStreamDistortMap::Create(2, 4); }, 16, 20},
                      KindCase{"OpticalParameters", [] { return ZuDataStreamOpticalParameters::Create(); },
                               32, 312},
                      KindCase{"ClipInfo", [] { return ZuDataStreamClipInfo::Create(); }, 4096, 9248}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CamTrackPacket, FromPtrNeedsAWholePacketAndCopiesExactlyOne)
{
    ZuDataStreamCamTrack* packet = ZuDataStreamCamTrack::Create();
    // 200 bytes is more than the 160-byte packet; FromPtr must accept the surplus and take only
    // the first 160.
    std::vector<uint8_t> bytes(200, 0);
    const uint32_t type = 5;
    // Type word 5 at offset 0; after a successful read GetPacketType reports 5 instead of the 1
    // that Create gave, so the type comes from the bytes.
    std::memcpy(bytes.data(), &type, sizeof(type));
    const double zoom = 0.25;
    std::memcpy(bytes.data() + 8, &zoom, sizeof(zoom));
    const double z = -3.5;
    std::memcpy(bytes.data() + 144, &z, sizeof(z));
    // 0x11 is the packet's last byte, at offset 159; 0x22 at offset 160 lies one past it.
    bytes[159] = 0x11;
    bytes[160] = 0x22;

    bool result = true;
    // 159 bytes is one short of 160, so the read is refused with the wrong-size line and the type
    // word stays 1.
    EXPECT_EQ(StderrOf([&] { result = packet->FromPtr(bytes.data(), 159); }), kWrongSizeLine);
    EXPECT_FALSE(result);
    EXPECT_EQ(packet->GetPacketType(), 1u);

    // Surplus bytes are not an error: nothing is printed.
    EXPECT_EQ(StderrOf([&] { result = packet->FromPtr(bytes.data(), 200); }), "");
    EXPECT_TRUE(result);
    EXPECT_EQ(packet->GetPacketType(), 5u);
    EXPECT_EQ(packet->GetData().zoomNormalized, 0.25);
    EXPECT_EQ(packet->GetData().translation[2], -3.5);
    EXPECT_EQ(packet->ToPtr()[159], 0x11);
    ZuDataStreamCamTrack::Destroy(packet);
    EXPECT_EQ(packet, nullptr);
}

TEST(OpticalParametersPacket, FloatsSitAtTheirOffsets)
{
    ZuDataStreamOpticalParameters* packet = ZuDataStreamOpticalParameters::Create();
    // 312 bytes, exactly the size this kind reports.
    std::vector<uint8_t> bytes(312, 0);
    const float offsetA = 1.5f;
    const float offsetB = -2.5f;
    const float sixth = 24.0f;
    // retargetFilmOffsetA[0] sits at 256, retargetFilmOffsetB[1] at 284 and sixthSizePair[1] at
    // 292; distortionType is the int32 at 40.
    std::memcpy(bytes.data() + 256, &offsetA, 4);
    std::memcpy(bytes.data() + 284, &offsetB, 4);
    std::memcpy(bytes.data() + 292, &sixth, 4);
    const int32_t distortion = -1;
    std::memcpy(bytes.data() + 40, &distortion, 4);
    ASSERT_TRUE(packet->FromPtr(bytes.data(), bytes.size()));
    EXPECT_EQ(packet->GetData().retargetFilmOffsetA[0], 1.5f);
    EXPECT_EQ(packet->GetData().retargetFilmOffsetB[1], -2.5f);
    EXPECT_EQ(packet->GetData().sixthSizePair[1], 24.0f);
    EXPECT_EQ(packet->GetData().distortionType, -1);
    // The zeroed first word replaces the 32 that Create gave, so FromPtr overwrites the type word
    // too.
    EXPECT_EQ(packet->GetPacketType(), 0u);
    ZuDataStreamOpticalParameters::Destroy(packet);
}

class DistortMapPacket : public ::testing::Test
{
protected:
    void TearDown() override { ZuDataStreamDistortMap::Destroy(map_); }

    // Each test gets a fresh map whose single pixel needs 8 image bytes; 640 × 360 and 4 × 3 sizes
    // below scale from that.
    ZuDataStreamDistortMap* map_ = ZuDataStreamDistortMap::Create(2, 4);
};

TEST_F(DistortMapPacket, StorageFollowsTheHeaderOnlyWhenBroughtUpToDate)
{
    EXPECT_EQ(map_->GetImageSizeInBytes(), 8u);
    EXPECT_EQ(map_->GetSizeInBytes(), 20u);
    // The const accessors only read; the size checked next is still 20.
    static_cast<const ZuDataStreamDistortMap*>(map_)->Ptr();
    static_cast<const ZuDataStreamDistortMap*>(map_)->GetImagePtr();
    EXPECT_EQ(map_->GetSizeInBytes(), 20u);
    // The mutable accessors size the storage: pixels start right after the 20-byte header, and the
    // total becomes 20 + 8 = 28.
    EXPECT_EQ(map_->GetImagePtr(), map_->Ptr() + 20);
    EXPECT_EQ(map_->GetSizeInBytes(), 28u);

    // SetSize resizes at once: 640 × 360 pixels × 8 bytes = 1843200 bytes after the header.
    ASSERT_TRUE(map_->SetSize(640, 360));
    EXPECT_EQ(map_->GetSizeInBytes(), 20u + 1843200u);
    uint32_t width = 0;
    uint32_t height = 0;
    map_->GetSize(width, height);
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 360u);
}

TEST_F(DistortMapPacket, SizesThatCannotBeHeldAreRefusedWithoutChange)
{
    ASSERT_TRUE(map_->SetSize(4, 3));
    // Zero width, zero height, and 65536 × 65536, whose pixel count 4294967296 is one more than
    // the largest uint32 value; each must leave the 4 × 3 size with its 96 pixel bytes in place.
    for (const auto& [width, height] : {std::pair{0u, 10u}, std::pair{10u, 0u}, std::pair{65536u, 65536u}})
    {
        EXPECT_FALSE(map_->SetSize(width, height));
        EXPECT_EQ(map_->GetWidth(), 4u);
        EXPECT_EQ(map_->GetHeight(), 3u);
        EXPECT_EQ(map_->GetSizeInBytes(), 20u + 96u);
    }
}

std::vector<uint8_t> ImageBytes(uint16_t channels, uint16_t depth, uint32_t width, uint32_t height,
                                size_t size)
{
    // Every byte starts as 0xAB and the header is then written over the front, so the bytes after
    // it serve as pixels; size must be at least sizeof(header), and 9 lands in the time-code
    // field.
    std::vector<uint8_t> bytes(size, 0xAB);
    const ImageHeader header{16, channels, depth, width, height, 9};
    std::memcpy(bytes.data(), &header, sizeof(header));
    return bytes;
}

TEST_F(DistortMapPacket, FromPtrNeedsEveryPixelBeforeItTakesTheHeader)
{
    // 1 channel, depth 1, 4 × 4 pixels need 16 pixel bytes; with the 20-byte header that is 36.
    const std::vector<uint8_t> bytes = ImageBytes(1, 1, 4, 4, 36);
    const std::size_t before = map_->GetSizeInBytes();
    bool result = true;
    EXPECT_EQ(StderrOf([&] { result = map_->FromPtr(bytes.data(), 35); }), kWrongSizeLine);
    EXPECT_FALSE(result);
    // Short bytes change nothing: no storage is sized for pixels the bytes do not hold.
    EXPECT_EQ(map_->GetSizeInBytes(), before);

    EXPECT_TRUE(map_->FromPtr(bytes.data(), 36));
    EXPECT_EQ(map_->GetTimeCode(), 9u);
    // Offset 15 is the last of the 16 pixels.
    EXPECT_EQ(map_->GetImagePtr()[15], 0xAB);
}

TEST_F(DistortMapPacket, FromPtrRefusesShortOrUnholdableHeadersWithoutChange)
{
    const std::vector<uint8_t> huge = ImageBytes(4, 4, 65536, 65536, 64);
    // 0 and 19 bytes fall short of the 20-byte header, and 64 bytes hold the header but not the
    // pixels a 65536 × 65536 header asks for; each must leave the map at 2 channels, width 1 and
    // 20 bytes.
    for (const size_t size : {size_t{0}, size_t{19}, size_t{64}})
    {
        bool result = true;
        EXPECT_EQ(StderrOf([&] { result = map_->FromPtr(huge.data(), size); }), kWrongSizeLine);
        EXPECT_FALSE(result);
        EXPECT_EQ(map_->GetChannels(), 2);
        EXPECT_EQ(map_->GetWidth(), 1u);
        EXPECT_EQ(map_->GetSizeInBytes(), 20u);
    }
}

} // namespace
