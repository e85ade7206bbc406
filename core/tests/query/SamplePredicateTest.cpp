/*
 * Tests the sample header predicates on samples written through the recording writer into a
 * temporary file. Each sample has a timecode and an arrival time. Accepted runs a predicate over
 * every handle and labels each accepted sample "timecode@arrival", so the expectations show both
 * values. The last test drives a SampleHandleNode over an in-memory source that counts its header
 * reads, to pin down how often a node reads its header.
 */
#include "SampleFixtures.h"

#include "query/Predicates.h"
#include "zu/testing/CameraTrackBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zu::dlvo::query
{
namespace
{

using ::testing::ElementsAre;
using testing::Tc;

// Works for any predicate type with Evaluate on a SampleHandle; labels look like "23:59:00:00@20",
// in handle order.
template <class Predicate>
std::vector<std::string> Accepted(const Predicate& predicate, const std::vector<io::SampleHandle>& handles)
{
    std::vector<std::string> labels;
    for (const auto& handle : handles)
    {
        if (predicate.Evaluate(handle))
        {
            const auto header = UserHeader::Decode(handle.GetUserData());
            // A zero-filled buffer for ToString to write the timecode text into.
            char text[32] = {};
            header.timecode.ToString(false, true, text);
            labels.push_back(std::string(text) + "@" + std::to_string(header.arrivalTime));
        }
    }
    return labels;
}

class SamplePredicateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto file = root_.Path() / "Camera.herd";
        // Two samples before midnight, two just after, one a frame after 00:01:00:00 and one at
        // noon; two samples share arrival 20, so an arrival bound can match more than one.
        testing::WriteHerd(file, {{Tc(23, 58, 59, 24), 10},
                                  {Tc(23, 59, 0, 0), 20},
                                  {Tc(0, 0, 30, 0), 20},
                                  {Tc(0, 1, 0, 0), 30},
                                  {Tc(0, 1, 0, 1), 40},
                                  {Tc(12, 0, 0, 0), 50}});
        handles_ = testing::ReadHandles(file);
        // A fatal assertion in SetUp stops gtest from running the test body, so no test runs on a
        // file that was written wrong.
        ASSERT_EQ(handles_.size(), 6u);
    }

    testing::TemporaryDirectory root_;
    std::vector<io::SampleHandle> handles_;
};

TEST_F(SamplePredicateTest, TimecodeWindowRunsPastMidnight)
{
    // The window wraps past midnight and both ends are inclusive: it keeps 23:59:00:00,
    // 00:00:30:00 and 00:01:00:00, but drops 23:58:59:24, 00:01:00:01 and noon.
    EXPECT_THAT(Accepted(HeaderTCPredicate(Tc(23, 59, 0, 0), Tc(0, 1, 0, 0)), handles_),
                ElementsAre("23:59:00:00@20", "00:00:30:00@20", "00:01:00:00@30"));
}

TEST_F(SamplePredicateTest, TimecodeStartOnlyMatchesEqualTimecode)
{
    // With only a start, just an equal timecode matches; changing the sixth constructor flag makes
    // nothing match; with no arguments all six samples pass.
    EXPECT_THAT(Accepted(HeaderTCPredicate(Tc(0, 0, 30, 0)), handles_), ElementsAre("00:00:30:00@20"));
    EXPECT_TRUE(Accepted(HeaderTCPredicate(time::Timecode(0, 0, 30, 0, 0, true, false)), handles_).empty());
    EXPECT_EQ(Accepted(HeaderTCPredicate(), handles_).size(), 6u);
}

TEST_F(SamplePredicateTest, ArrivalBounds)
{
    // Both bounds are inclusive: (20, 20) keeps the two samples at 20, a single value means
    // equality, and a reversed range (45, 25) accepts nothing.
    EXPECT_THAT(Accepted(HeaderArrivalTimePredicate(20, 20), handles_),
                ElementsAre("23:59:00:00@20", "00:00:30:00@20"));
    EXPECT_THAT(Accepted(HeaderArrivalTimePredicate(30), handles_), ElementsAre("00:01:00:00@30"));
    EXPECT_THAT(Accepted(HeaderArrivalTimePredicate(25, 45), handles_),
                ElementsAre("00:01:00:00@30", "00:01:00:01@40"));
    EXPECT_TRUE(Accepted(HeaderArrivalTimePredicate(45, 25), handles_).empty());
    EXPECT_EQ(Accepted(HeaderArrivalTimePredicate(), handles_).size(), 6u);
}

// A sample whose header cannot be read is evaluated with the defaults: 00:00:00:00, arrival 0.
TEST(SamplePredicate, ZeroFilledHeaderKeepsDefaults)
{
    // A default-constructed handle has no source, so its header cannot be read.
    const io::SampleHandle unreadable;
    EXPECT_NO_THROW(HeaderTCPredicate(Tc(0, 0, 0, 0)).Evaluate(unreadable));
    EXPECT_TRUE(HeaderTCPredicate(Tc(0, 0, 0, 0)).Evaluate(unreadable));
    EXPECT_FALSE(HeaderTCPredicate(Tc(12, 0, 0, 0)).Evaluate(unreadable));
    EXPECT_TRUE(HeaderArrivalTimePredicate(0, 0).Evaluate(unreadable));
    EXPECT_FALSE(HeaderArrivalTimePredicate(1, 5).Evaluate(unreadable));
}

// Counts the headers read from it.
class CountingSource : public io::MemorySampleSource
{
public:
    // Forwards to the base class, so the data returned is unchanged; only the count goes up.
    utility::BufferHandlePtr ReadHeader(SampleSource::Key& key) override
    {
        ++headerReads;
        return MemorySampleSource::ReadHeader(key);
    }

    int headerReads = 0;
};

// The predicates of a level read the sample's header once between them, and the node a query's result
// keeps holds no header afterwards: the next read goes to the source again.
TEST(SamplePredicate, ANodeReadsItsHeaderOnceForAllPredicatesAndKeepsNothing)
{
    zu::testing::CameraTrackBuilder track;
    track.AddPayload({1, 2, 3}, Tc(10, 0, 0, 5), 25.0, 40);
    CountingSource source;
    // Copies the builder's bytes into the counting source, so the header it reads back is the one
    // added above.
    source.GetData() = track.Source().GetData();
    // Key 0 addresses the only sample in the source.
    const SampleHandleNode node(io::SampleHandle(&source, std::make_unique<io::MemorySampleSource::Key>(0)));
    const std::vector<PredicatePtr> predicates = {
        std::make_shared<HeaderTCPredicate>(Tc(10, 0, 0, 0), Tc(10, 0, 1, 0)),
        std::make_shared<HeaderArrivalTimePredicate>(0, 100)};

    // Two predicates cost one header read; a later single Evaluate reads again, which shows the
    // node kept no header between calls.
    EXPECT_TRUE(node.MatchesAll(predicates));
    EXPECT_EQ(source.headerReads, 1);
    EXPECT_TRUE(node.Evaluate(predicates[0]));
    EXPECT_EQ(source.headerReads, 2);

    // Reading the user data through the node's value goes to the source a third time.
    EXPECT_EQ(UserHeader::Decode(node.GetValue().GetUserData()).arrivalTime, 40);
    EXPECT_EQ(source.headerReads, 3);
}

} // namespace
} // namespace zu::dlvo::query
