/*
 * Tests LoadDistortMap and SaveDistortMap, which move a ZuDataStreamDistortMap packet to and from
 * Boost text-archive bytes. Hand-written archive texts check how the packet bytes are filled, and
 * a saved map must load back unchanged. Bad byte counts must leave a freshly created packet as it
 * was, with the error reported through stderr or the log. The pointer overload returns whether the
 * load worked and refuses a null map.
 */
#include "io/packets/DistortMapArchive.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zu::io
{
namespace
{

struct MapDeleter
{
    // Maps made by Create are released through Destroy, so the unique_ptr uses this deleter.
    void operator()(ZuDataStreamDistortMap* map) const { ZuDataStreamDistortMap::Destroy(map); }
};
using MapPtr = std::unique_ptr<ZuDataStreamDistortMap, MapDeleter>;

MapPtr NewMap()
{
    // A fresh map reports 2 channels, which the failing loads below must leave as it is.
    return MapPtr(ZuDataStreamDistortMap::Create(2, 4));
}

std::span<const uint8_t> Span(const std::string& text)
{
    // Views the string's bytes without copying, so the string must outlive the span.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(DistortMapArchive, HandWrittenPayloadFillsThePacket)
{
    // A 1 x 1 map of one 1-byte channel: header (type 16, channels 1, depth 1, width 1, height 1,
    // timecode 7), then the pixel 200.
    const std::string text =
        "22 serialization::archive 19 0 0 21 16 0 0 0 1 0 1 0 1 0 0 0 1 0 0 0 7 0 0 0 200\n";
    const MapPtr map = NewMap();
    zu::testing::LogCapture logs;
    LoadDistortMap(Span(text), *map);
    EXPECT_TRUE(logs.Records().empty());
    EXPECT_EQ(map->GetChannels(), 1);
    EXPECT_EQ(map->GetDepth(), 1);
    EXPECT_EQ(map->GetTimeCode(), 7u);
    // The archive's count 21 is the packet size: 20 header bytes plus one pixel byte. The timecode
    // bytes 7 0 0 0 give 7.
    EXPECT_EQ(map->GetSizeInBytes(), 21u);
    EXPECT_EQ(map->GetImagePtr()[0], 200);
}

TEST(DistortMapArchive, SavedMapLoadsBackByteForByte)
{
    const MapPtr written = NewMap();
    ASSERT_TRUE(written->SetSize(3, 2));
    // Four different bytes, so a swapped byte order would show.
    written->SetTimeCode(0x01020304);
    for (std::size_t i = 0; i < written->GetImageSizeInBytes(); ++i)
    {
        // i * 7 wraps modulo 256 when cast, which still gives each byte a known value.
        written->GetImagePtr()[i] = static_cast<uint8_t>(i * 7);
    }
    std::vector<uint8_t> bytes;
    SaveDistortMap(*written, bytes);

    const MapPtr read = NewMap();
    EXPECT_TRUE(LoadDistortMap(bytes, read.get()));
    ASSERT_EQ(read->GetSizeInBytes(), written->GetSizeInBytes());
    // Compares the whole packet, header included, not just the image.
    EXPECT_EQ(std::vector<uint8_t>(read->ToPtr(), read->ToPtr() + read->GetSizeInBytes()),
              std::vector<uint8_t>(written->ToPtr(), written->ToPtr() + written->GetSizeInBytes()));
    EXPECT_FALSE(LoadDistortMap(bytes, nullptr));
}

TEST(DistortMapArchive, CountZeroIsAWrongSizeForThePacket)
{
    const MapPtr map = NewMap();
    ::testing::internal::CaptureStderr();
    // Count 0 reaches the packet's FromPtr as a wrong size. That error goes to stderr rather than
    // the log, and the map keeps its 2 channels.
    LoadDistortMap(Span("22 serialization::archive 19 0 0 0\n"), *map);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ZuDataStreamBase::OnDecodingFromPtrError says \"Error "
              "during packet decoding: ZuDataStreamBase::FromPtr with "
              "wrong size \"\n");
    EXPECT_EQ(map->GetChannels(), 2);
}

TEST(DistortMapArchive, ACountTheArchiveDoesNotHoldEndsInALoggedStreamError)
{
    // Both counts are far larger than the bytes that follow, so the read fails inside LoadArchive
    // with one log record, and the map is left unchanged.
    for (const std::string count : {"1000", "1152921504606846976"})
    {
        const MapPtr map = NewMap();
        zu::testing::LogCapture logs;
        LoadDistortMap(Span("22 serialization::archive 19 0 0 " + count + " 16 0 0 0\n"), *map);
        ASSERT_EQ(logs.Records().size(), 1u);
        EXPECT_EQ(logs.Records()[0].context, "LoadArchive");
        EXPECT_EQ(map->GetChannels(), 2);
    }
}

} // namespace
} // namespace zu::io
