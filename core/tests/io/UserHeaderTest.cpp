/*
 * Tests UserHeader's encoding into a fixed-size user-data block and its decoding back. A recorded
 * header and a default header each encode to an exact archive text followed by zeros, and the
 * recorded text decodes field by field with no log line. Decode keeps the defaults and logs one
 * error for an all-zero block or an archive of a newer class or library version, keeps the fields
 * read before a cut, and gives defaults on null, while DecodeWhole fails on anything it cannot
 * read in full. MakeUserDataBlock takes at most 944 bytes of text.
 */
#include "io/UserHeader.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace zu::dlvo
{
namespace
{

// The exact text Encode writes for RecordedHeader, 100 characters; compared character for
// character, so any change in the writer's spacing or field order breaks it.
const std::string kRecordedText = "22 serialization::archive 19 0 0\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1\n\n"
                                  "AAAAAAAAAAA=\n0 0 10 20 30 12 0 0 0\n";
// The text Encode writes for a default-constructed header, 96 characters.
const std::string kDefaultText = "22 serialization::archive 19 0 0\n\nAAAAAAAAAAA=\n\n////////738=\n-1\n\n"
                                 "AAAAAAAAAAA=\n0 0 0 0 0 0 0 0 0\n";

// The text lands at the start of a zeroed block, so it ends at the first zero byte; it must fit
// the block.
io::UserDataBlock Block(const std::string& text)
{
    io::UserDataBlock block{};
    std::memcpy(block.data(), text.data(), text.size());
    return block;
}

// Text up to the first zero byte, or the whole block if it has none, so strnlen never reads past
// the block.
std::string TextOf(const io::UserDataBlock& block)
{
    return std::string(reinterpret_cast<const char*>(block.data()),
                       strnlen(reinterpret_cast<const char*>(block.data()), block.size()));
}

UserHeader RecordedHeader()
{
    UserHeader header;
    header.arrivalTime = 1709622489045;
    header.frequency = time::FrameRate(25.0);
    header.timecode =
        time::Timecode(uint16_t{10}, uint16_t{20}, uint32_t{30}, uint8_t{12}, uint8_t{0}, false, false);
    return header;
}

// The values a default-constructed UserHeader holds and Decode keeps when it reads nothing.
void ExpectDefaults(const UserHeader& header)
{
    EXPECT_EQ(header.arrivalTime, 0);
    EXPECT_EQ(header.auxiliaryInteger, -1);
    EXPECT_EQ(header.auxiliaryValue, (std::array<uint8_t, 8>{}));
    EXPECT_EQ(header.timecode, time::Timecode());
    EXPECT_EQ(header.frequency.GetValue(), time::FrameRate::kUnset);
}

TEST(UserHeader, EncodesTheRecordedTextFollowedByZeros)
{
    const auto block = UserHeader::Encode(RecordedHeader());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(kRecordedText.size(), 100u);
    EXPECT_EQ(TextOf(*block), kRecordedText);
    // Every byte after the 100 of text is zero.
    EXPECT_TRUE(std::all_of(block->begin() + 100, block->end(), [](uint8_t byte) { return byte == 0; }));

    const auto defaults = UserHeader::Encode(UserHeader{});
    EXPECT_EQ(TextOf(*defaults), kDefaultText);
    EXPECT_EQ(kDefaultText.size(), 96u);
}

TEST(UserHeader, DecodesTheRecordedTextFieldByField)
{
    zu::testing::LogCapture logs;
    const UserHeader header = UserHeader::Decode(Block(kRecordedText).data());
    EXPECT_TRUE(logs.Records().empty());
    EXPECT_EQ(header.arrivalTime, 1709622489045);
    EXPECT_EQ(header.frequency.GetValue(), 25.0);
    EXPECT_EQ(header.auxiliaryInteger, -1);
    EXPECT_EQ(header.timecode.GetHours(), 10);
    EXPECT_EQ(header.timecode.GetMinutes(), 20);
    EXPECT_EQ(header.timecode.GetSeconds(), 30u);
    EXPECT_EQ(header.timecode.GetFrames(), 12);
    EXPECT_FALSE(header.timecode.IsInterlaced());
    ExpectDefaults(UserHeader::Decode(Block(kDefaultText).data()));
}

// A round trip with the auxiliary fields and the timecode's later arguments away from their
// defaults, including a 13-digit integer and a 255 byte.
TEST(UserHeader, CarriesTheAuxiliaryValuesThrough)
{
    UserHeader header = RecordedHeader();
    header.auxiliaryInteger = 1234567890123;
    header.auxiliaryValue = {1, 2, 3, 4, 5, 6, 7, 255};
    header.timecode =
        time::Timecode(uint16_t{1}, uint16_t{2}, uint32_t{3}, uint8_t{4}, uint8_t{1}, true, true);
    const UserHeader decoded = UserHeader::Decode(UserHeader::Encode(header)->data());
    EXPECT_EQ(decoded.auxiliaryInteger, header.auxiliaryInteger);
    EXPECT_EQ(decoded.auxiliaryValue, header.auxiliaryValue);
    EXPECT_EQ(decoded.timecode, header.timecode);
}

// One bad block: the test's name, the text placed at the start of a zeroed block, and the
// exception message the single logged error must end with.
struct BadUserData
{
    const char* name;
    std::string text;
    const char* message;
};

class UserHeaderBadInput : public ::testing::TestWithParam<BadUserData>
{
};

// Decode swallows the failure and logs exactly one error from LoadArchive; the count is taken
// before DecodeWhole runs on the same block.
TEST_P(UserHeaderBadInput, KeepsTheDefaultsAndLogsOnce)
{
    zu::testing::LogCapture logs;
    ExpectDefaults(UserHeader::Decode(Block(GetParam().text).data()));
    ASSERT_EQ(logs.Records().size(), 1u);
    EXPECT_FALSE(UserHeader::DecodeWhole(Block(GetParam().text).data()));
    EXPECT_EQ(logs.Records()[0], (zu::testing::CapturedLog{log::Level::Error, "LoadArchive",
                                                           std::string("Loading failed with exception: ") +
                                                               GetParam().message}));
}

// The empty text leaves the block all zeros; the other two differ from kRecordedText only in one
// number of the first line.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, UserHeaderBadInput,
    ::testing::Values(BadUserData{"AllZeros", "", "input stream error"},
                      BadUserData{"NewerClassVersion",
                                  "22 serialization::archive 19 0 1\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1\n\n"
                                  "AAAAAAAAAAA=\n0 0 10 20 30 12 0 0 0\n",
                                  "Version 1 of struct zu::dlvo::UserHeader is unsupported"},
                      BadUserData{"NewerLibraryVersion",
                                  "22 serialization::archive 20 0 0\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1\n\n"
                                  "AAAAAAAAAAA=\n0 0 10 20 30 12 0 0 0\n",
                                  "unsupported version"}),
    [](const auto& info) { return std::string(info.param.name); });

// Decode keeps the arrival read before the cut, leaves the later fields at their defaults and logs
// once.
TEST(UserHeader, AnArchiveCutAfterTheArrivalKeepsTheArrivalOnly)
{
    zu::testing::LogCapture logs;
    const UserHeader header =
        UserHeader::Decode(Block("22 serialization::archive 19 0 0\n\n1e9wDY4BAAA=\n").data());
    EXPECT_EQ(header.arrivalTime, 1709622489045);
    EXPECT_EQ(header.frequency.GetValue(), time::FrameRate::kUnset);
    EXPECT_EQ(header.auxiliaryInteger, -1);
    EXPECT_EQ(logs.Records().size(), 1u);
    // Part of a header is no header: its sample has no timecode.
    EXPECT_FALSE(UserHeader::DecodeWhole(Block("22 serialization::archive 19 0 0\n\n1e9wDY4BAAA=\n").data()));
}

TEST(UserHeader, DecodesWholeWhatEveryFieldIsReadFrom)
{
    const auto plain = UserHeader::DecodeWhole(Block(kRecordedText).data());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->arrivalTime, RecordedHeader().arrivalTime);
    EXPECT_EQ(plain->timecode, RecordedHeader().timecode);
    // Tabs instead of blanks leave the writer's plain form, so the archive library reads it, just as whole.
    std::string tabbed = kRecordedText;
    // Searching from size − 2 skips the final newline, so the range starts at the newline before
    // the last line and only that line's blanks become tabs.
    std::replace(tabbed.begin() + static_cast<std::ptrdiff_t>(tabbed.rfind('\n', tabbed.size() - 2)),
                 tabbed.end(), ' ', '\t');
    const auto archived = UserHeader::DecodeWhole(Block(tabbed).data());
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->timecode, RecordedHeader().timecode);
    // A null block is never a whole header.
    EXPECT_FALSE(UserHeader::DecodeWhole(nullptr));
}

TEST(UserHeader, ABlockHoldsAtMost944BytesOfText)
{
    // 944 bytes are copied unchanged; one more gives null.
    const std::vector<uint8_t> fits(944, 'x');
    const auto block = MakeUserDataBlock(fits);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(block->begin(), block->end()), fits);

    const std::vector<uint8_t> tooLong(945, 'x');
    EXPECT_EQ(MakeUserDataBlock(tooLong), nullptr);
}

TEST(UserHeader, NullUserDataDecodesToDefaults)
{
    ExpectDefaults(UserHeader::Decode(nullptr));
}

} // namespace
} // namespace zu::dlvo
