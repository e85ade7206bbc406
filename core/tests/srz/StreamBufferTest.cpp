/*
 * Tests InputStreamBuffer, which reads a byte span through a std::istream, and OutputStreamBuffer,
 * which appends a std::ostream's output to a vector held by a unique_ptr. The tests carry a Boost
 * text archive of Sample through both buffers. They also check the message of UnsupportedVersion.
 */
#include "srz/InputStreamBuffer.h"
#include "srz/OutputStreamBuffer.h"
#include "srz/UnsupportedVersion.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using zu::srz::InputStreamBuffer;
using zu::srz::OutputStreamBuffer;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

struct Sample
{
    int frame = 0;
    double focal = 0.0;
    std::string name;
    std::vector<int> codes;

    template <class Archive>
    void serialize(Archive& archive, unsigned /*version*/)
    {
        // Boost's operator& saves when archiving and loads when restoring, so one function serves
        // both directions. The field order fixes the archive layout.
        archive& frame& focal& name& codes;
    }

    // The defaulted comparison checks all four members, so the round trip must restore each one.
    bool operator==(const Sample&) const = default;
};

TEST(InputStreamBuffer, AnEmptySpanReadsEndOfFileAtOnce)
{
    InputStreamBuffer buffer(InputStreamBuffer::ByteSpan{});
    std::istream stream(&buffer);
    EXPECT_EQ(std::char_traits<char>::eof(), stream.get());
    EXPECT_TRUE(stream.eof());
}

TEST(InputStreamBuffer, ReadsTheBytesInPlaceAndRestartsOnReset)
{
    // The final 0xff byte checks that a high byte reads back as data. After Reset all four bytes
    // are read again from the start, not only the two left over.
    const std::vector<uint8_t> bytes = Bytes("abc\xff");
    InputStreamBuffer buffer(bytes);
    std::istream stream(&buffer);
    EXPECT_EQ('a', stream.get());
    EXPECT_EQ('b', stream.get());
    buffer.Reset();
    std::string all(4, '\0');
    stream.read(all.data(), 4);
    EXPECT_EQ("abc\xff", all);
    EXPECT_EQ(std::char_traits<char>::eof(), stream.get());
}

TEST(InputStreamBuffer, ACopyStartsAgainAtTheFirstByte)
{
    const std::vector<uint8_t> bytes = Bytes("xy");
    InputStreamBuffer buffer(bytes);
    // The temporary stream consumes 'x' from the original buffer, yet the copy must still begin at
    // 'x'.
    std::istream(&buffer).get();
    InputStreamBuffer copy(buffer);
    EXPECT_EQ('x', std::istream(&copy).get());
}

TEST(InputStreamBuffer, SeekingFails)
{
    const std::vector<uint8_t> bytes = Bytes("xyz");
    InputStreamBuffer buffer(bytes);
    std::istream stream(&buffer);
    // The buffer offers no positioning, so seekg sets the stream's failbit.
    stream.seekg(1);
    EXPECT_TRUE(stream.fail());
}

TEST(OutputStreamBuffer, AppendsEveryCharacterToTheVector)
{
    auto bytes = std::make_unique<std::vector<uint8_t>>();
    // The buffer is built from the unique_ptr lvalue, and the test keeps reading through bytes
    // afterwards.
    OutputStreamBuffer buffer(bytes);
    std::ostream stream(&buffer);
    // 0x31 and 0x32 are the ASCII codes of '1' and '2'.
    stream << "12" << std::flush;
    EXPECT_EQ((std::vector<uint8_t>{0x31, 0x32}), *bytes);
    stream.put('\xff');
    EXPECT_EQ(0xff, bytes->back());
    EXPECT_TRUE(stream.good());
}

TEST(OutputStreamBuffer, RefusesAnEmptyOwningPointer)
{
    std::unique_ptr<std::vector<uint8_t>> none;
    EXPECT_THROW(OutputStreamBuffer{none}, std::invalid_argument);
}

TEST(StreamBuffers, CarryATextArchiveRoundTrip)
{
    const Sample saved{42, 35.5, "cam A", {1, -2, 3}};
    auto bytes = std::make_unique<std::vector<uint8_t>>();
    {
        OutputStreamBuffer buffer(bytes);
        std::ostream stream(&buffer);
        boost::archive::text_oarchive archive(stream);
        archive << saved;
    }
    const std::string text(bytes->begin(), bytes->end());
    // rfind at position 0 returning 0 means the text starts with Boost's signature header. The 22
    // before "serialization::archive" is that word's length.
    EXPECT_EQ(0u, text.rfind("22 serialization::archive 19", 0)) << text;

    Sample loaded;
    InputStreamBuffer buffer(*bytes);
    std::istream stream(&buffer);
    boost::archive::text_iarchive archive(stream);
    archive >> loaded;
    EXPECT_EQ(saved, loaded);
}

TEST(StreamBuffers, AnArchiveCutShortFailsWithItsOwnException)
{
    // The input ends after the header and a few numbers, so loading the rest of Sample runs out of
    // data. Any exception passes.
    const std::vector<uint8_t> bytes = Bytes("22 serialization::archive 19 0 0 42");
    InputStreamBuffer buffer(bytes);
    std::istream stream(&buffer);
    Sample loaded;
    EXPECT_ANY_THROW({
        boost::archive::text_iarchive archive(stream);
        archive >> loaded;
    });
}

TEST(UnsupportedVersion, NamesTheVersionAndTheType)
{
    EXPECT_STREQ("Version 4 of T is unsupported", zu::srz::except::UnsupportedVersion("T", 4).what());
    EXPECT_STREQ("Version 0 of T is unsupported", zu::srz::except::UnsupportedVersion("T", 0).what());
    // UINT64_MAX prints as its full decimal value, so the version is formatted as an unsigned
    // 64-bit number.
    EXPECT_STREQ(
        "Version 18446744073709551615 of struct zu::utility::geometry::Camera is unsupported",
        zu::srz::except::UnsupportedVersion("struct zu::utility::geometry::Camera", UINT64_MAX).what());
}

} // namespace
