/*
 * Checks ReplacedPayloadSource, which pairs handles to samples of another source with new
 * payloads. Each added sample takes its header from its original, read again through the
 * original's source on every request. Its payload comes either from the vector given to Add or,
 * for AddAppended, from bytes placed in PayloadBlock. The fixture builds a three-sample recorded
 * track and adds replacements out of order, so index and original differ. CountingSource counts
 * header reads to show that headers are not kept.
 */
#include "io/ReplacedPayloadSource.h"
#include "io/MemorySampleSource.h"
#include "io/SampleLayout.h"
#include "io/UserHeader.h"
#include "zu/testing/CameraTrackBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zu::io
{
namespace
{

// A recorded track that counts the headers read from it.
class CountingSource : public MemorySampleSource
{
public:
    // Counts each header read before delegating, so tests can tell a fresh read from a kept
    // buffer.
    utility::BufferHandlePtr ReadHeader(SampleSource::Key& key) override
    {
        ++headerReads;
        return MemorySampleSource::ReadHeader(key);
    }

    int headerReads = 0;
};

std::vector<uint8_t> Bytes(const utility::BufferHandlePtr& buffer)
{
    return std::vector<uint8_t>(buffer->Data(), buffer->Data() + buffer->Size());
}

class ReplacedPayloadSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zu::testing::CameraTrackBuilder track;
        for (int i = 0; i < 3; ++i)
            track.AddPayload({'r', 'e', 'c'}, zu::testing::TimecodeAtFrame(i, 25.0), 25.0, 1000 + 40 * i);
        recorded.GetData() = track.Source().GetData();
        for (auto position = recorded.begin(); position != recorded.end(); ++position)
            originals.push_back(position.MakeHandle());
        // Replaced sample 0 is original 0 with payload {1, 2}; replaced sample 1 is original 2
        // with an empty payload.
        replaced.Add(originals[0], std::vector<uint8_t>{1, 2});
        replaced.Add(originals[2], std::vector<uint8_t>{});
        // The bytes inserted here become the payload of the sample added next by AddAppended,
        // which the first test expects to be {7, 8, 9} for original 1.
        replaced.PayloadBlock().insert(replaced.PayloadBlock().end(), {7, 8, 9});
        replaced.AddAppended(originals[1]);
        // Walking the track and making handles may read headers; resetting keeps those out of the
        // counts the tests check.
        recorded.headerReads = 0;
    }

    CountingSource recorded;
    std::vector<SampleHandle> originals;
    ReplacedPayloadSource replaced;
};

// Each sample has its original's header, read from the original's source on every read, and its own
// payload.
TEST_F(ReplacedPayloadSourceTest, HeadersComeFromTheOriginalsOnEveryReadAndPayloadsFromHere)
{
    const struct
    {
        std::size_t original;
        std::vector<uint8_t> payload;
    } expected[] = {{0, {1, 2}}, {2, {}}, {1, {7, 8, 9}}};
    ASSERT_EQ(replaced.GetCount(), 3u);
    for (std::size_t i = 0; i < replaced.GetCount(); ++i)
    {
        ReplacedPayloadSource::Key key(i);
        // Each header must match the one read directly from the recorded source through a clone of
        // the original's key.
        EXPECT_EQ(Bytes(replaced.GetHeader(key)),
                  Bytes(recorded.GetHeader(*originals[expected[i].original].GetKey()->Clone())));
        EXPECT_EQ(Bytes(replaced.GetPayload(key)), expected[i].payload) << "sample " << i;
    }
    recorded.headerReads = 0;
    const SampleHandle handle = replaced.MakeHandle(2);
    // Replaced sample 2 is original 1, so its arrival time is 1000 + 40 * 1 = 1040; each fresh
    // copy of the handle reads the header once, two reads in all.
    EXPECT_EQ(dlvo::UserHeader::Decode(SampleHandle(handle).GetUserData()).arrivalTime, 1040);
    EXPECT_EQ(dlvo::UserHeader::Decode(SampleHandle(handle).GetUserData()).arrivalTime, 1040);
    EXPECT_EQ(recorded.headerReads, 2);
}

TEST_F(ReplacedPayloadSourceTest, KeysOfOtherKindsAndPastTheLastSampleReadNothing)
{
    ReplacedPayloadSource::Key past(3);
    MemorySampleSource::Key other(0);
    // A key of this kind past the last sample is owned but out of bounds; a key of another kind is
    // neither owned nor in bounds.
    EXPECT_TRUE(replaced.OwnsKey(past));
    EXPECT_FALSE(replaced.IsInBounds(past));
    EXPECT_FALSE(replaced.OwnsKey(other));
    EXPECT_FALSE(replaced.IsInBounds(other));
    for (SampleSource::Key* key :
         {static_cast<SampleSource::Key*>(&past), static_cast<SampleSource::Key*>(&other)})
    {
        const std::vector<uint8_t> header = Bytes(replaced.GetHeader(*key));
        // Both keys give a header of kSampleHeaderSize zero bytes and an empty payload, without
        // touching the recorded source.
        EXPECT_EQ(header.size(), kSampleHeaderSize);
        EXPECT_TRUE(std::all_of(header.begin(), header.end(), [](uint8_t byte) { return byte == 0; }));
        EXPECT_EQ(replaced.GetPayload(*key)->Size(), 0u);
    }
    EXPECT_EQ(recorded.headerReads, 0);
    // A handle holding a key of another kind is invalid even though index 0 would be in range.
    EXPECT_FALSE(SampleHandle(&replaced, std::make_unique<MemorySampleSource::Key>(0)).IsValid());
    EXPECT_TRUE(replaced.MakeHandle(0).IsValid());
}

TEST(ReplacedPayloadSourceKey, ComparesAndCopiesItsOwnKindOnly)
{
    ReplacedPayloadSource::Key first(1);
    const ReplacedPayloadSource::Key same(1);
    const ReplacedPayloadSource::Key second(2);
    const MemorySampleSource::Key other(1);
    EXPECT_TRUE(first == same);
    EXPECT_TRUE(first != second);
    EXPECT_TRUE(first != other);
    EXPECT_TRUE(*second.Clone() == second);
    first.Assign(second);
    EXPECT_EQ(first.GetIndex(), 2u);
    // Assigning from a key of another kind throws, while comparing across kinds just yields
    // inequality.
    EXPECT_THROW(first.Assign(other), std::runtime_error);
}

} // namespace
} // namespace zu::io
