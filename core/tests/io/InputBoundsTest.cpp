// Stored sizes in a sample never make its reader allocate more than the bytes it was given.
#include "io/UserHeader.h"
#include "io/packets/ZuDataStreamImage.h"

#include "zu/testing/Files.h"
#include "zu/testing/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace zu::io
{
namespace
{
using namespace ::testing;

const std::filesystem::path kInputs = ZU_IO_FAULT_INPUTS;

std::vector<uint8_t> InputBytes(const std::string& name)
{
    const std::string text = zu::testing::ReadWholeFile(kInputs / name);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The image packet's decoding report goes to standard error; here it is kept quiet.
class QuietImage final : public ZuDataStreamImage
{
public:
    QuietImage() : ZuDataStreamImage(eImage, 0, 0) {}
    ~QuietImage() override = default;

protected:
    void OnDecodingFromPtrError(const char*) override {}
};

// 93 bytes whose header claims 65535 x 65535 one-byte pixels.
TEST(ImagePacketBounds, PixelsBeyondTheBytesGivenAreRefusedBeforeAnyStorage)
{
    const std::vector<uint8_t> bytes = InputBytes("image-packet-claims-4gib.bin");
    ASSERT_EQ(93U, bytes.size());
    QuietImage image;
    const std::size_t before = image.GetSizeInBytes();
    EXPECT_FALSE(image.FromPtr(bytes.data(), bytes.size()));
    EXPECT_EQ(before, image.GetSizeInBytes());
    EXPECT_EQ(1U, image.GetWidth());
}

TEST(ImagePacketBounds, PixelsThatFitTheBytesAreTaken)
{
    std::vector<uint8_t> bytes = InputBytes("image-packet-claims-4gib.bin");
    // 8 x 9 one-byte pixels: 72 of the 73 bytes after the header.
    bytes[8] = 8;
    bytes[9] = 0;
    bytes[12] = 9;
    bytes[13] = 0;
    QuietImage image;
    EXPECT_TRUE(image.FromPtr(bytes.data(), bytes.size()));
    EXPECT_EQ(20U + 72U, image.GetSizeInBytes());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 92, image.Ptr()));
}

// The archive's own signature text claims two thousand million characters.
TEST(UserHeaderBounds, StoredLengthBeyondTheUserDataIsRefused)
{
    std::vector<uint8_t> userData = InputBytes("user-header-signature-length.txt");
    userData.resize(kUserDataSize, 0);
    zu::testing::LogCapture log;
    const dlvo::UserHeader header = dlvo::UserHeader::Decode(userData.data());
    EXPECT_EQ(0, header.arrivalTime);
    EXPECT_THAT(log.Lines(),
                ElementsAre(AllOf(StartsWith("ERROR : LoadArchive : Loading failed with exception: "),
                                  HasSubstr("2000000000"), HasSubstr("exceeds"))));
}

} // namespace
} // namespace zu::io
