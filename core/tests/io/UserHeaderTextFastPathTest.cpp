// The direct reading of the user-header text against the archive library's reading kept beside it: every
// field bit for bit and every log line, for headers with unusual numbers and for every corruption of a
// header text this test makes.
#include "io/UserHeader.h"
#include "io/UserHeaderArchive.h"
#include "io/UserHeaderText.h"
#include "srz/LoadArchive.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace zu::dlvo
{
namespace
{

// What one reading gives: the header and the log lines written during it, so the two readings are
// compared as a whole.
struct Decoded
{
    UserHeader header;
    std::vector<std::string> logLines;
};

// The straightforward form: the archive library alone.
Decoded DecodeByArchive(const io::UserDataBlock& block)
{
    // The capture covers only this call, so lines from the other reading never mix in.
    zu::testing::LogCapture logs;
    Decoded decoded;
    // The whole block, zero bytes included, goes to the library as one span.
    srz::LoadArchive(std::span<const uint8_t>(block.data(), block.size()), decoded.header);
    decoded.logLines = logs.Lines();
    return decoded;
}

// Decode on the same block, its logs captured the same way.
Decoded DecodeAsShipped(const io::UserDataBlock& block)
{
    zu::testing::LogCapture logs;
    Decoded decoded;
    decoded.header = UserHeader::Decode(block.data());
    decoded.logLines = logs.Lines();
    return decoded;
}

// Frequencies are compared as bits, so NaN, its sign and -0.0 must match exactly, which == on
// doubles would not check; the timecode is compared part by part so a mismatch names the part.
void ExpectSameFields(const Decoded& actual, const Decoded& expected, const std::string& what)
{
    SCOPED_TRACE(what);
    const UserHeader& a = actual.header;
    const UserHeader& e = expected.header;
    EXPECT_EQ(a.arrivalTime, e.arrivalTime);
    EXPECT_EQ(std::bit_cast<uint64_t>(a.frequency.GetValue()),
              std::bit_cast<uint64_t>(e.frequency.GetValue()));
    EXPECT_EQ(a.auxiliaryInteger, e.auxiliaryInteger);
    EXPECT_EQ(a.auxiliaryValue, e.auxiliaryValue);
    EXPECT_EQ(a.timecode.GetHours(), e.timecode.GetHours());
    EXPECT_EQ(a.timecode.GetMinutes(), e.timecode.GetMinutes());
    EXPECT_EQ(a.timecode.GetSeconds(), e.timecode.GetSeconds());
    EXPECT_EQ(a.timecode.GetFrames(), e.timecode.GetFrames());
    EXPECT_EQ(a.timecode.GetField(), e.timecode.GetField());
    EXPECT_EQ(a.timecode.IsDropFrame(), e.timecode.IsDropFrame());
    EXPECT_EQ(a.timecode.IsInterlaced(), e.timecode.IsInterlaced());
    EXPECT_EQ(actual.logLines, expected.logLines);
}

// Copies at most the block's size, so a longer text is cut; the rest of the block stays zero.
io::UserDataBlock BlockOf(const std::string& text)
{
    io::UserDataBlock block{};
    std::memcpy(block.data(), text.data(), std::min(text.size(), block.size()));
    return block;
}

std::string TextOf(const io::UserDataBlock& block)
{
    return std::string(reinterpret_cast<const char*>(block.data()),
                       strnlen(reinterpret_cast<const char*>(block.data()), block.size()));
}

// Whether ReadPlainUserHeaderText accepts the block; the header it fills is thrown away.
bool ReadsDirectly(const io::UserDataBlock& block)
{
    UserHeader ignored;
    return ReadPlainUserHeaderText(std::span<const uint8_t>(block.data(), block.size()), ignored);
}

// auxiliaryBits is copied byte for byte into the 8-byte auxiliaryValue, so its byte order follows
// the machine's.
UserHeader Header(int64_t arrival, double frequency, int64_t auxiliary, uint64_t auxiliaryBits,
                  time::Timecode timecode)
{
    UserHeader header;
    header.arrivalTime = arrival;
    header.frequency = time::FrameRate(frequency);
    header.auxiliaryInteger = auxiliary;
    std::memcpy(header.auxiliaryValue.data(), &auxiliaryBits, sizeof auxiliaryBits);
    header.timecode = timecode;
    return header;
}

// Headers at numeric edges: -0.0, denormal, largest, infinite, negative NaN and inexact
// frequencies, both int64 limits, and auxiliary bits with high, low and alternating patterns.
// Index 1 equals RecordedHeader and index 3 holds the int64 minimum and the widest timecode; later
// tests use both.
std::vector<UserHeader> UnusualHeaders()
{
    using Limits = std::numeric_limits<double>;
    const time::Timecode plain(uint16_t{10}, uint16_t{20}, uint32_t{30}, uint8_t{12}, uint8_t{0}, false,
                               false);
    const time::Timecode dropInterlaced(uint16_t{23}, uint16_t{59}, uint32_t{59}, uint8_t{29}, uint8_t{1},
                                        true, true);
    // Every timecode part at the top of its type's range.
    const time::Timecode wide(uint16_t{65535}, uint16_t{65535}, uint32_t{4294967295u}, uint8_t{255},
                              uint8_t{255}, true, false);
    return {
        UserHeader{},
        Header(1709622489045, 25.0, -1, 0, plain),
        Header(0, -0.0, 0, ~uint64_t{0}, dropInterlaced),
        Header(-1, Limits::denorm_min(), std::numeric_limits<int64_t>::min(), 0x0123456789abcdefu, wide),
        Header(std::numeric_limits<int64_t>::max(), Limits::max(), std::numeric_limits<int64_t>::max(),
               0x8000000000000000u, plain),
        Header(std::numeric_limits<int64_t>::min(), 30000.0 / 1001.0, 123456789012345, 1, dropInterlaced),
        Header(42, Limits::infinity(), -42, 0xfefefefefefefefeu, wide),
        Header(43, -Limits::quiet_NaN(), 7, 0x00ff00ff00ff00ffu, plain),
        Header(44, 0.1 + 0.2, 8, 0x7ff0000000000001u, dropInterlaced),
        Header(45, Limits::min(), 9, 0xffffffff00000000u, wide),
    };
}

// Each written text must be read directly, the library must read it without a log line, and both
// readings must agree.
TEST(UserHeaderTextFastPath, ReadsEveryWrittenHeaderAsTheArchiveDoes)
{
    for (const UserHeader& header : UnusualHeaders())
    {
        const auto block = UserHeader::Encode(header);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(ReadsDirectly(*block)) << TextOf(*block);
        const Decoded expected = DecodeByArchive(*block);
        EXPECT_TRUE(expected.logLines.empty());
        ExpectSameFields(DecodeAsShipped(*block), expected, TextOf(*block));
    }
}

// Texts the archive library reads although the writer never gives them; some are read directly, the rest
// by the library, with the same result either way.
TEST(UserHeaderTextFastPath, ReadsOtherSpellingsAsTheArchiveDoes)
{
    // Everything before and after the auxiliary integer; the texts below vary that integer, the
    // auxiliary value, the timecode line or the first line.
    const std::string head = "22 serialization::archive 19 0 0\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n";
    const std::string tail = "\n\nAAAAAAAAAAA=\n0 0 10 20 30 12 0 0 0\n";
    const std::vector<std::string> texts = {
        head + "-1" + tail,
        head + "  -1  " + tail,
        head + "0000000000000000000000000000000000007" + tail,
        head + "+7" + tail,
        head + "-0" + tail,
        head + "9223372036854775807" + tail,
        head + "9223372036854775808" + tail,
        head + "-9223372036854775809" + tail,
        head + "-1\n\nAAAAAAAAAAB=\n0 0 10 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAA/=\n0 0 10 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAA==\n0 0 10 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAA\n0 0 10 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAA AAAAAA=\n0 0 10 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAAA=x\n0 0 10 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAA=\n0 0 10 20 30 12 0 0 0",
        head + "-1\n\nAAAAAAAAAAA=\n0 0 10 20 30 12 0 0 1 trailing",
        head + "-1\n\nAAAAAAAAAAA=\n0 0 10 20 30 12 0 0 2\n",
        head + "-1\n\nAAAAAAAAAAA=\n0 0 10 20 30 12 0 00 01\n",
        head + "-1\n\nAAAAAAAAAAA=\n0 0 10 20 30 300 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAA=\n0 0 10 20 -30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAA=\n0 0 10 20 30 12 -5 0 0\n",
        head + "-1\n\nAAAAAAAAAAA=\n0 0 70000 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAA=\n0 1 10 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAA=\n1 0 10 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAA=\n0\t0 10 20 30 12 0 0 0\n",
        head + "-1\n\nAAAAAAAAAAA=\r\n0 0 10 20 30 12 0 0 0\r\n",
        "22 serialization::archive 18 0 0\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1" + tail,
        "22 serialization::archive 20 0 0\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1" + tail,
        "22 serialization::archive 19 0 1\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1" + tail,
        "22 serialization::archivX 19 0 0\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1" + tail,
        "22\nserialization::archive 19 0 0\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1" + tail,
        " 22 serialization::archive 19 0 0\n\n1e9wDY4BAAA=\n\nAAAAAAAAOUA=\n-1" + tail,
        "",
        "garbage",
    };
    for (const std::string& text : texts)
    {
        const auto block = BlockOf(text);
        ExpectSameFields(DecodeAsShipped(block), DecodeByArchive(block), text);
    }
    // Blanks around the integer, leading zeros, a changed character before the '=' of the
    // auxiliary value, and a text missing its final newline are read directly; a leading '+' is
    // left to the library.
    EXPECT_TRUE(ReadsDirectly(BlockOf(texts[1])));
    EXPECT_TRUE(ReadsDirectly(BlockOf(texts[2])));
    EXPECT_TRUE(ReadsDirectly(BlockOf(texts[8])));
    EXPECT_TRUE(ReadsDirectly(BlockOf(texts[14])));
    EXPECT_FALSE(ReadsDirectly(BlockOf(texts[3])));
}

// Every single-character change and every cut of a written header text: the same fields and log lines
// as the archive library's reading.
TEST(UserHeaderTextFastPath, ReadsEveryCorruptionAsTheArchiveDoes)
{
    // Blanks, line ends, digits, signs, base64 characters, a byte above 127 and a zero byte, which
    // ends the text early inside the block.
    const std::string replacements = std::string(" \n\t\r0159-+=Ax/\xff") + '\0';
    // The recorded header, and the one with the int64 minimum and the widest timecode, so long
    // numbers and minus signs are corrupted too.
    for (const UserHeader& header : {UnusualHeaders()[1], UnusualHeaders()[3]})
    {
        const std::string text = TextOf(*UserHeader::Encode(header));
        // At each position every replacement, then the text cut just before it, which covers every
        // length from empty to one short of whole.
        for (std::size_t at = 0; at < text.size(); ++at)
        {
            for (const char replacement : replacements)
            {
                std::string changed = text;
                changed[at] = replacement;
                const auto block = BlockOf(changed);
                ExpectSameFields(DecodeAsShipped(block), DecodeByArchive(block),
                                 "changed at " + std::to_string(at) + ": " + changed);
            }
            const auto cut = BlockOf(text.substr(0, at));
            ExpectSameFields(DecodeAsShipped(cut), DecodeByArchive(cut), "cut at " + std::to_string(at));
        }
    }
}

// The whole block filled with text, so the last number ends at the end of the block.
TEST(UserHeaderTextFastPath, ReadsATextThatFillsTheBlockAsTheArchiveDoes)
{
    const std::string text = TextOf(*UserHeader::Encode(UnusualHeaders()[1]));
    // Drops the final newline, then inserts zeros before the last character, a '0' for this
    // header, so the last number keeps its value and ends exactly at the block's last byte with no
    // zero byte after it.
    std::string filled = text.substr(0, text.size() - 1);
    filled.insert(filled.size() - 1, io::kUserDataSize - filled.size(), '0');
    ASSERT_EQ(filled.size(), static_cast<std::size_t>(io::kUserDataSize));
    const auto block = BlockOf(filled);
    ExpectSameFields(DecodeAsShipped(block), DecodeByArchive(block), "filled");
}

} // namespace
} // namespace zu::dlvo
