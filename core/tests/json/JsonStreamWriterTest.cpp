/*
 * Tests JsonStreamWriter, which writes JSON through chained calls onto a stream, a std::string, or
 * a stream through a string buffer. The tests cover layout (four blanks per object level, arrays
 * on one line unless expanded), number and string output, and a single flush when the root closes.
 * They also check that copies share one document and that all three targets give the same text.
 * Misuse throws std::logic_error "Invalid JSON syntax"; under ScopedJsonAssertionSilence, which
 * acts only on its own thread, misuse sets JsonAssertionFailed instead.
 */
#include "json/JsonStreamWriter.h"
#include "json/JsonAssertion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using zu::json::JsonStreamWriter;

// Counts the flushes that reach the stream.
class CountingBuffer : public std::stringbuf
{
public:
    // Counts sync calls, i.e. the flushes the ostream passes down.
    int syncCount = 0;

protected:
    int sync() override
    {
        ++syncCount;
        // Defers to the base so the buffer behaves as a plain stringbuf.
        return std::stringbuf::sync();
    }
};

// The double is the root value, so the stream holds only its text.
std::string WriteRootDouble(double value)
{
    std::ostringstream stream;
    JsonStreamWriter(stream).WriteDouble(value);
    return stream.str();
}

// Expects a throw with the exact text. A thrown failure must leave JsonAssertionFailed at 0: the
// flag is only for the silenced mode.
void ExpectInvalidSyntax(const std::function<void()>& misuse)
{
    try
    {
        misuse();
        FAIL() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ("Invalid JSON syntax", error.what());
    }
    EXPECT_EQ(0, zu::json::JsonAssertionFailed);
}

TEST(JsonStreamWriter, WritesObjectsWithFourBlanksAndArraysOnOneLine)
{
    std::ostringstream stream;
    JsonStreamWriter writer(stream);
    // Object members each take their own line, indented four blanks, with ": " after keys. Arrays
    // stay on one line with ", " between elements.
    writer.BeginObject().WriteKey("a").WriteInt(1).WriteKey("b").BeginArray().WriteInt(1).WriteInt(2);
    writer.EndArray().EndObject();
    EXPECT_EQ("{\n    \"a\": 1,\n    \"b\": [1, 2]\n}", stream.str());
}

TEST(JsonStreamWriter, KeepsArraysOfObjectsInline)
{
    std::ostringstream stream;
    JsonStreamWriter writer(stream);
    // An object inside an inline array still breaks lines: its members sit two levels deep (8
    // blanks) and its closing brace one level deep (4). Empty containers are written as "{}" and
    // "[]".
    writer.BeginArray().BeginObject().WriteKey("x").WriteNull().EndObject().BeginObject().EndObject();
    writer.BeginArray().EndArray().EndArray();
    EXPECT_EQ("[{\n        \"x\": null\n    }, {}, []]", stream.str());
}

TEST(JsonStreamWriter, ExpandedArraysPutOneElementPerLine)
{
    std::ostringstream stream;
    // A second argument of 1 expands arrays: one element per line, one level deeper than the
    // array. An empty array is still "[]".
    JsonStreamWriter writer(stream, 1);
    EXPECT_EQ(1, writer.GetExpandArrays());
    writer.BeginObject().WriteKey("v").BeginArray().WriteBool(true).WriteBool(false).EndArray();
    writer.WriteKey("e").BeginArray().EndArray().EndObject();
    EXPECT_EQ("{\n    \"v\": [\n        true,\n        false\n    ],\n    \"e\": []\n}", stream.str());
}

TEST(JsonStreamWriter, WritesIntegersOfEveryWidth)
{
    std::ostringstream stream;
    JsonStreamWriter writer(stream);
    writer.BeginArray()
        .WriteInt(std::numeric_limits<int32_t>::min())
        .WriteUInt(std::numeric_limits<uint32_t>::max())
        .WriteInt64(std::numeric_limits<int64_t>::min())
        .WriteUInt64(std::numeric_limits<uint64_t>::max())
        .EndArray();
    EXPECT_EQ("[-2147483648, 4294967295, -9223372036854775808, 18446744073709551615]", stream.str());
}

struct DoubleCase
{
    double value;
    const char* written;
};

class JsonStreamWriterDouble : public testing::TestWithParam<DoubleCase>
{
};

TEST_P(JsonStreamWriterDouble, WritesTheShortestRoundTripForm)
{
    EXPECT_EQ(GetParam().written, WriteRootDouble(GetParam().value));
}

// Integral values keep ".0", as in 3.0, 25.0 and 12340000000.0. 1e-7, -1.5e-7 and 1e21 use an
// exponent with no "+" or padding. -0.0 keeps its sign. A widened 0.1f prints its exact double
// value.
INSTANTIATE_TEST_SUITE_P(Numbers, JsonStreamWriterDouble,
                         testing::Values(DoubleCase{3.0, "3.0"}, DoubleCase{0.5, "0.5"},
                                         DoubleCase{1e-7, "1e-7"}, DoubleCase{-0.0, "-0.0"},
                                         DoubleCase{0.0, "0.0"},
                                         DoubleCase{static_cast<double>(0.1f), "0.10000000149011612"},
                                         DoubleCase{1e21, "1e21"}, DoubleCase{12340000000.0, "12340000000.0"},
                                         DoubleCase{25.0, "25.0"}, DoubleCase{0.001234, "0.001234"},
                                         DoubleCase{-1.5e-7, "-1.5e-7"}));

TEST(JsonStreamWriter, WidensFloats)
{
    std::ostringstream stream;
    // The float is widened to double first, so the output matches static_cast<double>(0.1f) and is
    // not "0.1".
    JsonStreamWriter(stream).WriteFloat(0.1f);
    EXPECT_EQ("0.10000000149011612", stream.str());
}

TEST(JsonStreamWriter, EscapesOnlyQuotesBackslashesAndControlBytes)
{
    std::ostringstream stream;
    JsonStreamWriter writer(stream);
    writer.BeginArray()
        .WriteString(std::string("a\tb\x01\"\\/\x7f\xc3\xa9\x1f", 11))
        .WriteString(std::string("x\0y", 3))
        .WriteCString("x\0y")
        .EndArray();
    EXPECT_EQ("[\"a\\tb\\u0001\\\"\\\\/\x7f\xc3\xa9\\u001F\", \"x\\u0000y\", \"x\"]", stream.str());
}

TEST(JsonStreamWriter, FlushesOnceWhenTheRootCloses)
{
    CountingBuffer buffer;
    std::ostream stream(&buffer);
    JsonStreamWriter writer(stream);
    writer.BeginObject().WriteKey("a").BeginArray().BeginObject().EndObject().EndArray();
    // Closing inner containers does not flush; only closing the root syncs, exactly once.
    EXPECT_EQ(0, buffer.syncCount);
    writer.EndObject();
    EXPECT_EQ(1, buffer.syncCount);
}

TEST(JsonStreamWriter, CopiesShareTheDocument)
{
    std::ostringstream stream;
    JsonStreamWriter writer(stream);
    writer.BeginArray();
    // The copy continues the same document: its 1 follows "[" with no separator, and the original
    // then adds ", 2". Both therefore see the same position and separator state.
    JsonStreamWriter copy = writer;
    copy.WriteInt(1);
    writer.WriteInt(2).EndArray();
    EXPECT_EQ("[1, 2]", stream.str());
}

TEST(JsonStreamWriter, MisuseThrowsInvalidSyntax)
{
    std::ostringstream stream;
    // The misuses are: a value where a key is due, a mismatched closer, a closer with nothing
    // open, a closer of the wrong kind, and a second root after the first has closed.
    ExpectInvalidSyntax([&] { JsonStreamWriter(stream).BeginObject().WriteInt(1); });
    ExpectInvalidSyntax([&] { JsonStreamWriter(stream).BeginObject().EndArray(); });
    ExpectInvalidSyntax([&] { JsonStreamWriter(stream).EndObject(); });
    ExpectInvalidSyntax([&] { JsonStreamWriter(stream).BeginArray().EndObject(); });
    ExpectInvalidSyntax([&] { JsonStreamWriter(stream).BeginObject().EndObject().BeginObject(); });
}

TEST(JsonStreamWriter, NonFiniteNumbersFailBeforeAnythingIsWritten)
{
    for (double value :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    {
        std::ostringstream stream;
        JsonStreamWriter writer(stream);
        writer.BeginObject().WriteKey("n");
        // The failure comes before any output: the stream ends right after the key, so the ": " is
        // written only with a value.
        ExpectInvalidSyntax([&] { writer.WriteDouble(value); });
        EXPECT_EQ("{\n    \"n\"", stream.str());
    }
}

TEST(JsonStreamWriter, WithTheSwitchOffMisuseSetsTheFlagAndWritesNothing)
{
    std::ostringstream stream;
    {
        // While silenced, misuse sets the flag instead of throwing. The flag is 1 after both the
        // NaN and the infinity, and only "[1]" reaches the stream.
        zu::json::ScopedJsonAssertionSilence silence;
        JsonStreamWriter writer(stream);
        writer.BeginArray().WriteInt(1).WriteDouble(std::nan("")).WriteFloat(INFINITY);
        EXPECT_EQ(1, zu::json::JsonAssertionFailed);
        writer.EndObject().EndArray().EndArray().EndObject();
    }
    // Leaving the scope restores throwing. ThrowIfJsonAssertionFailed then throws for the recorded
    // failure and resets the flag to 0.
    EXPECT_TRUE(zu::json::ThrowOnJsonAssertion);
    EXPECT_EQ("[1]", stream.str());
    EXPECT_THROW(zu::json::ThrowIfJsonAssertionFailed(), std::logic_error);
    EXPECT_EQ(0, zu::json::JsonAssertionFailed);
}

TEST(JsonStreamWriter, TheSwitchBelongsToItsThread)
{
    // The silence set here does not reach the other thread: there, a closer with nothing open
    // throws, and this thread's flag stays 0.
    zu::json::ScopedJsonAssertionSilence silence;
    bool threw = false;
    std::thread other(
        [&]
        {
            std::ostringstream stream;
            try
            {
                JsonStreamWriter(stream).EndArray();
            }
            catch (const std::logic_error&)
            {
                threw = true;
            }
        });
    other.join();
    EXPECT_TRUE(threw);
    EXPECT_EQ(0, zu::json::JsonAssertionFailed);
}

} // namespace

namespace
{

// One document through every kind of call, with bytes that are no UTF-8 in a key and a value; with
// `failAt` >= 0 a NaN is written at that step, which fails through the assertion hook.
void WriteDocument(JsonStreamWriter writer, int failAt, int frames)
{
    // step() runs twice per frame. An even count comes before the frame object and an odd count
    // right after "b", so failAt k fails in frame k / 2.
    int count = 0;
    const auto step = [&writer, &count, failAt]
    {
        if (count++ == failAt)
            writer.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    };
    writer.BeginObject().WriteKey("frames").BeginArray();
    for (int frame = 0; frame < frames; ++frame)
    {
        step();
        writer.BeginObject().WriteKey("timeCode").WriteString("10:00:00:0" + std::to_string(frame));
        // "n\xff" here and "bad \xc3 text" below are not valid UTF-8, so every target must handle
        // repaired bytes.
        writer.WriteKey("n\xff").WriteUInt64(18446744073709551615ULL).WriteKey("i").WriteInt64(-5);
        writer.WriteKey("d")
            .WriteDouble(0.1 * frame)
            .WriteKey("f")
            .WriteFloat(0.1f)
            .WriteKey("b")
            .WriteBool(true);
        step();
        writer.WriteKey("v")
            .BeginArray()
            .WriteDouble(1e-300)
            .WriteInt(-1)
            .WriteUInt(7)
            .WriteNull()
            .EndArray();
        writer.WriteKey("s").WriteCString("bad \xc3 text").EndObject();
    }
    writer.EndArray().EndObject();
}

// Writing onto a text, and into a stream through a buffer, give the characters the stream gets one by
// one: whole documents, documents cut by a failure, and a document of many buffer blocks.
TEST(JsonStreamWriter, TextAndBufferedTargetsHoldWhatTheStreamGets)
{
    struct Case
    {
        int failAt;
        int frames;
    };
    // failAt -1 never fails. {3001, 2000} fails in frame 1500, after a long document has passed
    // through many buffer blocks.
    const std::vector<Case> cases = {{-1, 3}, {0, 3}, {1, 3}, {2, 3}, {5, 3}, {-1, 2000}, {3001, 2000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "fail at " << c.failAt << ", frames " << c.frames);
        // Returns whether the document threw; each writer is taken by value and moved on.
        const auto write = [&c](JsonStreamWriter writer)
        {
            try
            {
                WriteDocument(std::move(writer), c.failAt, c.frames);
            }
            catch (const std::logic_error&)
            {
                return true;
            }
            return false;
        };
        std::ostringstream stream;
        std::string text;
        std::ostringstream buffered;
        std::string buffer;
        const bool streamFailed = write(JsonStreamWriter(stream));
        EXPECT_EQ(streamFailed, c.failAt >= 0);
        EXPECT_EQ(write(JsonStreamWriter(text)), streamFailed);
        // The three targets are a stream, a std::string, and a stream through a string buffer.
        // Each must throw exactly when the stream target did.
        EXPECT_EQ(write(JsonStreamWriter(buffered, buffer)), streamFailed);
        EXPECT_EQ(text, stream.str());
        // Even when a failure cuts the document short, the text and the buffered stream must hold
        // byte for byte what the direct stream got.
        EXPECT_EQ(buffered.str(), stream.str());
    }
}

} // namespace
