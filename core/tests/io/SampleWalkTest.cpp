/*
 * Walks table-driven byte layouts through both the stream and the memory source. It checks which
 * payloads come out and where FindDamagedTail says the samples stop short of the end. Each case
 * appends samples with AppendSample, some with a wrong magic, a false stored size, a cut payload
 * or trailing bytes. A walk stops at the first fault, and a sample whose stored size cannot be met
 * still appears with an empty payload. Further tests cover a digest mismatch, a failed read next
 * to good ones, and iterator equality and indexing.
 */
#include "SourceFixtures.h"
#include "io/DamagedRecording.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/SampleBytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace zu::io::testing
{
namespace
{

using zu::testing::AppendSample;
using zu::testing::Payload;
using zu::testing::RawSample;
using Payloads = std::vector<std::vector<uint8_t>>;

struct WalkCase
{
    std::string name;
    std::vector<uint8_t> bytes;
    Payloads expected;
    // Where the samples stop short of the end, as {offset, whole samples before it}.
    std::optional<std::pair<int64_t, uint64_t>> tail{};
};

std::vector<uint8_t> Samples(const std::vector<RawSample>& samples)
{
    std::vector<uint8_t> bytes;
    for (const RawSample& sample : samples)
    {
        AppendSample(bytes, sample);
    }
    return bytes;
}

std::vector<uint8_t> WithTruncatedLastPayload()
{
    std::vector<uint8_t> bytes = Samples({{.payload = Payload(1, 10)}, {.payload = Payload(2, 300)}});
    // Cuts 100 of the second payload's 300 bytes, so its stored size overruns the data.
    bytes.erase(bytes.end() - 100, bytes.end());
    return bytes;
}

std::vector<uint8_t> WithBytesAfter(std::vector<uint8_t> bytes, std::size_t count)
{
    bytes.insert(bytes.end(), count, 7);
    return bytes;
}

RawSample WithStoredSize(int64_t size)
{
    // A stored size that differs from the 16 payload bytes actually written.
    return {.storedSize = size, .payload = Payload(2, 16)};
}

std::vector<WalkCase> WalkCases()
{
    std::vector<uint8_t> highMagic = Samples({{.payload = Payload(1, 5)}});
    // Bytes 4 and 7 lie in the upper half of the eight-byte magic field; the case expects the
    // sample to be read regardless.
    highMagic[4] = 0x7f;
    highMagic[7] = 0x01;
    // Tail offsets are the byte after the last whole sample: 1024 + 3 = 1027 for a three-byte
    // first payload, 1028 for four bytes and 1034 for ten. 1023 bytes are too few for a header, so
    // the tail is at 0 after no samples.
    return {
        {"Empty", {}, {}},
        {"ShorterThanAHeader", std::vector<uint8_t>(1023, 0), {}, {{0, 0}}},
        {"HeaderWithoutPayload", Samples({{.payload = {}}}), {{}}},
        {"ThreeSamples",
         Samples({{.payload = Payload(1, 3)}, {.payload = Payload(2, 0)}, {.payload = Payload(3, 2000)}}),
         {Payload(1, 3), {}, Payload(3, 2000)}},
        {"WrongMagicInTheMiddle",
         Samples({{.payload = Payload(1, 3)},
                  {.magic = 43, .payload = Payload(2, 3)},
                  {.payload = Payload(3, 3)}}),
         {Payload(1, 3)},
         {{1027, 1}}},
        {"MagicTestsTheLowWordOnly", highMagic, {Payload(1, 5)}},
        {"TruncatedLastPayload", WithTruncatedLastPayload(), {Payload(1, 10), {}}, {{1034, 1}}},
        {"NegativeSize",
         Samples({{.payload = Payload(1, 4)}, WithStoredSize(-1), {.payload = Payload(3, 4)}}),
         {Payload(1, 4), {}},
         {{1028, 1}}},
        {"SizeStepsBackOneHeader",
         Samples({{.payload = Payload(1, 4)}, WithStoredSize(-1024), {.payload = Payload(3, 4)}}),
         {Payload(1, 4), {}},
         {{1028, 1}}},
        {"HugeSize",
         Samples({{.payload = Payload(1, 4)},
                  WithStoredSize(std::numeric_limits<int64_t>::max()),
                  {.payload = Payload(3, 4)}}),
         {Payload(1, 4), {}},
         {{1028, 1}}},
        {"SizeOneBeyondTheFile",
         Samples({{.payload = Payload(1, 4)}, {.storedSize = 5, .payload = Payload(2, 4)}}),
         {Payload(1, 4), {}},
         {{1028, 1}}},
        {"BytesAfterTheLastSample",
         WithBytesAfter(Samples({{.payload = Payload(1, 4)}}), 100),
         {Payload(1, 4)},
         {{1028, 1}}},
    };
}

template <class Fixture>
class SampleWalk : public ::testing::Test
{
};

using Fixtures = ::testing::Types<StreamFixture, MemoryFixture>;
TYPED_TEST_SUITE(SampleWalk, Fixtures);

TYPED_TEST(SampleWalk, YieldsTheSamplesUpToTheFirstFault)
{
    for (const WalkCase& walkCase : WalkCases())
    {
        SCOPED_TRACE(walkCase.name);
        TypeParam fixture;
        auto& source = fixture.Open(walkCase.bytes);
        // Every case must give the same payloads from both fixtures.
        EXPECT_EQ(WalkPayloads(source), walkCase.expected);
    }
}

// What the query's walk reports when a file's samples stop short of its end.
TYPED_TEST(SampleWalk, FindsWhereTheSamplesStopShortOfTheEnd)
{
    for (const WalkCase& walkCase : WalkCases())
    {
        SCOPED_TRACE(walkCase.name);
        TypeParam fixture;
        auto& source = fixture.Open(walkCase.bytes);
        std::optional<WalkedSample> last;
        uint64_t count = 0;
        // The count cap bounds the loop at 1000 steps whatever the bytes.
        for (auto it = source.begin(); it != source.end() && count < 1000; ++it, ++count)
        {
            // Only the last sample's position and payload size are kept; with the count, they let
            // FindDamagedTail compare the end of the walk with the file length.
            last = WalkedSample{it.GetKey()->GetPosition(), it.GetPayloadSize()};
        }
        const auto tail = FindDamagedTail(last, count, static_cast<int64_t>(walkCase.bytes.size()));
        // Empty data, and files that end exactly after a sample, report no tail.
        ASSERT_EQ(tail.has_value(), walkCase.tail.has_value());
        if (tail)
        {
            EXPECT_EQ(std::make_pair(tail->offset, tail->samplesRead), *walkCase.tail);
        }
    }
}

// A payload whose bytes no longer give the digest stored with it is left out with a record; the file is
// still read, so the samples after it are.
TEST(StreamSampleSource, APayloadThatFailsItsDigestIsLeftOutWithARecord)
{
    // The payload is Payload(0, 6) but its stored digest is that of Payload(2, 6), so the check
    // fails for the second sample, at byte 1024 + 6 = 1030.
    RawSample zeroed{.payload = Payload(0, 6)};
    zeroed.digest = zu::testing::Sha512(Payload(2, 6));
    StreamFixture fixture;
    auto& source = fixture.Open(Samples({{.payload = Payload(1, 6)}, zeroed, {.payload = Payload(3, 6)}}));
    const zu::testing::ErrorCapture errors;
    // The failing sample keeps its place with an empty payload, and the third sample is still
    // read.
    EXPECT_EQ(WalkPayloads(source), (Payloads{Payload(1, 6), {}, Payload(3, 6)}));
    EXPECT_EQ(errors.Records(),
              (std::vector<zu::testing::CapturedError>{
                  {8, "Export",
                   "the payload of the sample at byte 1030 of recording file \"" + source.GetName() +
                       "\" does not match its stored SHA-512 digest and is left out"}}));
}

TYPED_TEST(SampleWalk, AFailedPayloadReadDoesNotSpoilLaterReads)
{
    TypeParam fixture;
    auto& source = fixture.Open(WithTruncatedLastPayload());
    auto second = source.begin();
    ++second;
    // The second sample's payload was cut short, so reading it yields size 0.
    SampleHandle cut = second.MakeHandle();
    EXPECT_EQ(cut.GetData().first, 0u);

    // Afterwards the first sample still reads its ten bytes, and a full walk still finds both
    // samples.
    SampleHandle first = source.begin().MakeHandle();
    const auto [size, data] = first.GetData();
    EXPECT_EQ(std::vector<uint8_t>(data, data + size), Payload(1, 10));
    EXPECT_EQ(WalkPayloads(source).size(), 2u);
}

TYPED_TEST(SampleWalk, IteratorsPastTheEndAreEqualAndTheNthSampleIsReachedByIndex)
{
    TypeParam fixture;
    auto& source = fixture.Open(Samples({{.payload = Payload(1, 3)}, {.payload = Payload(2, 7)}}));
    using Iterator = typename TypeParam::Source::Iterator;

    Iterator past = source.begin();
    ++past;
    // Two steps pass both samples; a further step must stay at end().
    ++past;
    EXPECT_TRUE(past == source.end());
    ++past;
    EXPECT_TRUE(past == source.end());

    // Index 1 lands right after the first sample: a 1024-byte header and three payload bytes.
    const Iterator second(&source, SampleIndex{1});
    EXPECT_EQ(second.GetKey()->GetPosition(), 1024 + 3);
    EXPECT_TRUE(second != source.begin());
    EXPECT_TRUE(Iterator(second) == second);

    typename TypeParam::Source other;
    // End iterators of different sources compare unequal, even though both are past the end.
    EXPECT_TRUE(other.end() != source.end());
}

} // namespace
} // namespace zu::io::testing
