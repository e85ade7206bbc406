#include "SampleFixtures.h"

#include "query/HeaderArrivalTimePredicate.h"
#include "query/HeaderTCPredicate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zu::dlvo::query
{
namespace
{

using ::testing::ElementsAre;
using testing::Tc;

template <class Predicate>
std::vector<std::string> Accepted(const Predicate& predicate, const std::vector<io::SampleHandle>& handles)
{
    std::vector<std::string> labels;
    for (const auto& handle : handles)
    {
        if (predicate.Evaluate(handle))
        {
            const auto header = UserHeader::Decode(handle.GetUserData());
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
        testing::WriteHerd(file, {{Tc(23, 58, 59, 24), 10},
                                  {Tc(23, 59, 0, 0), 20},
                                  {Tc(0, 0, 30, 0), 20},
                                  {Tc(0, 1, 0, 0), 30},
                                  {Tc(0, 1, 0, 1), 40},
                                  {Tc(12, 0, 0, 0), 50}});
        handles_ = testing::ReadHandles(file);
        ASSERT_EQ(handles_.size(), 6u);
    }

    testing::TemporaryDirectory root_;
    std::vector<io::SampleHandle> handles_;
};

TEST_F(SamplePredicateTest, TimecodeWindowRunsPastMidnight)
{
    EXPECT_THAT(Accepted(HeaderTCPredicate(Tc(23, 59, 0, 0), Tc(0, 1, 0, 0)), handles_),
                ElementsAre("23:59:00:00@20", "00:00:30:00@20", "00:01:00:00@30"));
}

TEST_F(SamplePredicateTest, TimecodeStartOnlyMatchesEqualTimecode)
{
    EXPECT_THAT(Accepted(HeaderTCPredicate(Tc(0, 0, 30, 0)), handles_), ElementsAre("00:00:30:00@20"));
    EXPECT_TRUE(Accepted(HeaderTCPredicate(time::Timecode(0, 0, 30, 0, 0, true, false)), handles_).empty());
    EXPECT_EQ(Accepted(HeaderTCPredicate(), handles_).size(), 6u);
}

TEST_F(SamplePredicateTest, ArrivalBounds)
{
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
    const io::SampleHandle unreadable;
    EXPECT_NO_THROW(HeaderTCPredicate(Tc(0, 0, 0, 0)).Evaluate(unreadable));
    EXPECT_TRUE(HeaderTCPredicate(Tc(0, 0, 0, 0)).Evaluate(unreadable));
    EXPECT_FALSE(HeaderTCPredicate(Tc(12, 0, 0, 0)).Evaluate(unreadable));
    EXPECT_TRUE(HeaderArrivalTimePredicate(0, 0).Evaluate(unreadable));
    EXPECT_FALSE(HeaderArrivalTimePredicate(1, 5).Evaluate(unreadable));
}

} // namespace
} // namespace zu::dlvo::query
