// The walk of one recording file under a query's sample predicates: a sample whose user header does not
// decode is left out whatever is asked, and it and a sample rejected between two kept ones are reported
// once each, in file order.
#include "SampleFixtures.h"

#include "io/SampleLayout.h"
#include "query/ExecuteQuery.h"
#include "query/Predicates.h"
#include "query/Schema.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace zu::dlvo::query
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Tc;

constexpr int64_t kSampleBytes = io::kSampleHeaderSize + 3;

class RecordingWalkTest : public ::testing::Test
{
protected:
    // Eight samples 40 ms apart; the fifth arrived, by its header, a quarter of an hour late, and the third
    // header's archive signature length reads 32.
    void SetUp() override
    {
        std::vector<testing::SampleStamp> stamps;
        for (uint8_t i = 0; i < 8; ++i)
            stamps.push_back({Tc(10, 0, 0, i), i == 4 ? 900000 : 40 * (i + 1)});
        testing::WriteHerd(file_, stamps);
        std::fstream stream(file_, std::ios::binary | std::ios::in | std::ios::out);
        stream.seekp(2 * kSampleBytes + io::kUserDataOffset);
        stream.put('3');
    }

    // The arrival times of the samples the walk hands to the results.
    std::vector<int64_t> Walk(const PredicatePtr& predicate) const
    {
        const Schema* level = &GetDefaultSchema();
        for (const char* name : {"Project", "Session", "MediaSourceType", "MediaId", "File"})
            level = level->FindChild(name);
        const ComponentList components{{"Data", {predicate}}};
        const auto file = std::make_shared<HerdFileNode>(std::filesystem::directory_entry(file_));
        std::vector<int64_t> arrivals;
        for (const NodePtr& node : ExecuteQuery(file, *level, components.begin(), components.end()))
        {
            const auto& sample = dynamic_cast<const SampleHandleNode&>(*node);
            arrivals.push_back(
                UserHeader::Decode(io::SampleHandle(sample.GetValue()).GetUserData()).arrivalTime);
        }
        return arrivals;
    }

    std::string Undecodable(int number) const
    {
        return "the user header of sample " + std::to_string(number) + " at byte " +
               std::to_string((number - 1) * kSampleBytes) + " of recording file \"" + file_.string() +
               "\" cannot be decoded (its arrival time, frequency and timecode are unknown) and the sample "
               "is "
               "left out";
    }

    testing::TemporaryDirectory root_;
    std::filesystem::path file_ = root_.Path() / "Camera.herd";
};

// The 00:00:00:00 the predicates read for an undecodable header never lets its sample through.
TEST_F(RecordingWalkTest, AnUndecodableHeaderIsLeftOutWithOneRecordEvenWhenEverySampleIsAsked)
{
    const zu::testing::ErrorCapture errors;
    EXPECT_THAT(Walk(std::make_shared<HeaderAnyPredicate>()),
                ElementsAre(40, 80, 160, 900000, 240, 280, 320));
    EXPECT_THAT(errors.Records(), ElementsAre(zu::testing::CapturedError{8, "Export", Undecodable(3)}));
}

// Rejected before the first kept sample and after the last: the range decides. Rejected between kept ones:
// the header's time contradicts its place, and the record says so after the one of the sample before it.
TEST_F(RecordingWalkTest, ASampleRejectedBetweenKeptOnesIsReportedInFileOrder)
{
    const zu::testing::ErrorCapture errors;
    const zu::testing::LogCapture logs;
    EXPECT_THAT(Walk(std::make_shared<HeaderArrivalTimePredicate>(80, 280)), ElementsAre(80, 160, 240, 280));
    EXPECT_THAT(
        errors.Records(),
        ElementsAre(zu::testing::CapturedError{8, "Export", Undecodable(3)},
                    zu::testing::CapturedError{
                        8, "Export",
                        "the user header of sample 5 at byte " + std::to_string(4 * kSampleBytes) +
                            " of recording file \"" + file_.string() +
                            "\" gives a time outside the exported range (arrival time 900000 ms, "
                            "timecode 10:00:00:04) although the samples before and after it lie inside: "
                            "the header may be damaged and the sample is left out"}));
    const auto warnings = logs.Records(log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].message, HasSubstr("sample 5 at byte " + std::to_string(4 * kSampleBytes)));
}

} // namespace
} // namespace zu::dlvo::query
