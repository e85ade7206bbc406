/*
 * Pins one camera sample to a fixed byte layout: a 1024-byte header made of two eight-byte
 * integers, a 64-byte payload digest and 944 bytes of user data, followed by the payload.
 * HandWrittenSample builds that layout by hand. One test checks that the encoder writes the same
 * header for the same user data and payload. A typed test reads the hand-built bytes back through
 * both the stream and the memory fixture, field by field, down to the decoded camera.
 */
#include "CameraTexts.h"
#include "SourceFixtures.h"
#include "io/DataStreamEncoder.h"
#include "io/UserHeader.h"
#include "zu/testing/Hex.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zu::io::testing
{
namespace
{

// One recorded camera sample, byte by byte.
const std::string kUserHeaderText = "22 serialization::archive 19 0 0\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1\n\n"
                                    "AAAAAAAAAAA=\n0 0 10 20 30 12 0 0 0\n";
const char* const kPayloadDigest = "829a6ea88f9fc261e5319be3291ea68d6e0ba7426b71b19beb3a291c5ebad4be"
                                   "bfd198244b22e7c8920e9c0f5834ba7a09ff384b70b84a531c6d2e2f9580587c";
// Length of the hand-written camera text; the 0xF7, 0x07 written at offset 8 of the header are its
// two low bytes (0x07F7 = 2039).
constexpr std::size_t kPayloadSize = 2039;

std::vector<uint8_t> CameraPayload()
{
    const std::string text = utility::geometry::testing::HandWrittenCameraText();
    return {text.begin(), text.end()};
}

std::vector<uint8_t> HandWrittenSample()
{
    // Two eight-byte integers with the lowest byte first: 42 at offset 0 and kPayloadSize at
    // offset 8, as the read test checks.
    std::vector<uint8_t> bytes{0x2A, 0, 0, 0, 0, 0, 0, 0, 0xF7, 0x07, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> digest = zu::testing::FromHex(kPayloadDigest);
    bytes.insert(bytes.end(), digest.begin(), digest.end());
    // 16 + 64 + 944 = 1024, so the user data fills the header to its full size and starts at
    // offset 80; the text is padded with zeros.
    std::vector<uint8_t> userData(944, 0);
    std::memcpy(userData.data(), kUserHeaderText.data(), kUserHeaderText.size());
    bytes.insert(bytes.end(), userData.begin(), userData.end());
    const std::vector<uint8_t> payload = CameraPayload();
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

TEST(GoldenSample, TheEncoderWritesTheHandWrittenHeader)
{
    // Checked first so that a change to the camera text fails here rather than as a header
    // mismatch further down.
    ASSERT_EQ(CameraPayload().size(), kPayloadSize);
    const auto encoder = encode::DataStreamEncoder::Create();
    auto userData = std::make_unique<UserDataBlock>();
    std::memcpy(userData->data(), kUserHeaderText.data(), kUserHeaderText.size());
    ASSERT_TRUE(encoder->Push(std::move(userData), std::make_unique<std::vector<uint8_t>>(CameraPayload())));
    const auto [header, payload] = encoder->Pop();

    const std::vector<uint8_t> expected = HandWrittenSample();
    // Only the first 1024 bytes are compared, because Pop returns the header and the payload
    // separately.
    EXPECT_EQ(std::vector<uint8_t>(header->begin(), header->end()),
              std::vector<uint8_t>(expected.begin(), expected.begin() + 1024));
    EXPECT_EQ(*payload, CameraPayload());
}

template <class Fixture>
class GoldenSampleRead : public ::testing::Test
{
};

using Fixtures = ::testing::Types<StreamFixture, MemoryFixture>;
// Runs the read test against both fixtures, so both source kinds must agree on the same bytes.
TYPED_TEST_SUITE(GoldenSampleRead, Fixtures);

TYPED_TEST(GoldenSampleRead, ReadsBackFieldByField)
{
    TypeParam fixture;
    auto& source = fixture.Open(HandWrittenSample());
    auto it = source.begin();
    ASSERT_TRUE(it.IsValid());
    SampleHandle handle = it.MakeHandle();
    ASSERT_TRUE(handle.IsValid());

    const uint8_t* header = handle.GetHeader();
    EXPECT_EQ(ReadInt64(header + 0), 42);
    EXPECT_EQ(ReadInt64(header + 8), static_cast<int64_t>(kPayloadSize));
    EXPECT_EQ(std::vector<uint8_t>(header + 16, header + 80), zu::testing::FromHex(kPayloadDigest));
    EXPECT_EQ(handle.GetUserData(), header + 80);

    // Created before decoding so that any message from decoding the user header or loading the
    // camera is caught; the test expects none.
    zu::testing::LogCapture logs;
    const dlvo::UserHeader userHeader = dlvo::UserHeader::Decode(handle.GetUserData());
    EXPECT_EQ(userHeader.arrivalTime, 1709622489045);
    EXPECT_EQ(userHeader.frequency.GetValue(), 25.0);
    EXPECT_EQ(userHeader.timecode.GetFrames(), 12);

    const auto [size, data] = handle.GetData();
    ASSERT_EQ(size, kPayloadSize);
    utility::geometry::Camera camera;
    ASSERT_TRUE(srz::LoadArchive(std::span<const uint8_t>(data, size), camera));
    EXPECT_EQ(camera.transform.translation[0], 1.5);
    EXPECT_EQ(camera.optical.sensorSizeInMM[0], 36.0);
    EXPECT_EQ(camera.lensEncoder.iris.normalized, 0.75);
    EXPECT_EQ(camera.modelParams.distortionType, 12);
    EXPECT_EQ(camera.modelParams.lensValues[0], 50.0);
    EXPECT_TRUE(logs.Records().empty());

    // The bytes hold a single sample, so one step must reach end().
    ++it;
    EXPECT_TRUE(it == source.end());
}

} // namespace
} // namespace zu::io::testing
