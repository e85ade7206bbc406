// The expected drops of the table come from expected_drops.py beside this file, which works them out
// on its own; run it after changing a case.
#include "export/RemoveDuplicateFrames.h"
#include "io/UserHeader.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zu::dlvo::exporter
{
namespace
{

// One row of the table: the frame and the arrival time in milliseconds of each sample, and the
// sample indexes FindDuplicateSamples should return, in ascending order.
struct DuplicateCase
{
    std::string name;
    std::vector<int64_t> frames;
    std::vector<int64_t> arrivals;
    std::vector<std::size_t> drops;
};

// A track of small payloads at the given frames and arrival times, all at one frequency.
std::vector<io::SampleHandle> MakeTrack(testing::CameraTrackBuilder& builder,
                                        const std::vector<int64_t>& frames,
                                        const std::vector<int64_t>& arrivals, double frequency = 25.0)
{
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        // The payload 'p', i differs between samples; the frame becomes a 25 fps timecode whatever
        // frequency is passed, and arrivals must be as long as frames.
        builder.AddPayload({'p', static_cast<uint8_t>(i)},
                           testing::TimecodeAtFrame(static_cast<uint64_t>(frames[i]), 25.0), frequency,
                           arrivals[i]);
    }
    // Returns the handles of every sample the builder holds, in the order they were added.
    return builder.Handles();
}

std::vector<int64_t> ArrivalsOf(const std::vector<io::SampleHandle>& samples)
{
    std::vector<int64_t> arrivals;
    for (const io::SampleHandle& sample : samples)
    {
        // Arrival times are distinct within each case, so they show which samples survived and in
        // which order.
        arrivals.push_back(UserHeader::Decode(sample.GetUserData()).arrivalTime);
    }
    return arrivals;
}

// Drops the values at the listed positions and keeps the rest in order, e.g. {1000, 1040, 1062,
// 1080, 1120} without {2} gives {1000, 1040, 1080, 1120}.
std::vector<int64_t> WithoutIndexes(const std::vector<int64_t>& values, const std::vector<std::size_t>& drops)
{
    std::vector<int64_t> kept;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (std::find(drops.begin(), drops.end(), i) == drops.end())
        {
            kept.push_back(values[i]);
        }
    }
    return kept;
}

class DuplicateFramesTable : public ::testing::TestWithParam<DuplicateCase>
{
};

TEST_P(DuplicateFramesTable, DropsTheSamplesFarthestFromTheFrameGridAndKeepsTheOrder)
{
    const DuplicateCase& c = GetParam();
    testing::CameraTrackBuilder builder;
    std::vector<io::SampleHandle> samples = MakeTrack(builder, c.frames, c.arrivals);
    const testing::LogCapture log;

    // Checks the indexes found first, then that removing them in place keeps the others in their
    // order and logs no warning.
    EXPECT_EQ(FindDuplicateSamples(samples), c.drops);
    RemoveDuplicateFrames(samples);

    EXPECT_EQ(ArrivalsOf(samples), WithoutIndexes(c.arrivals, c.drops));
    EXPECT_TRUE(log.Records(log::Level::Warning).empty());
}

// In NearerKept, 1040 lies on the 40 ms grid of 1000, 1080 and 1120 while 1062 is 22 ms off it, so
// index 2 goes; in TieKeepsFirst, 1030 and 1050 are each 10 ms from 1040, and the earlier sample
// is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateFramesTable,
    ::testing::Values(
        DuplicateCase{"NoRepeats", {0, 1, 2, 3}, {1000, 1040, 1080, 1120}, {}},
        DuplicateCase{"NearerKept", {0, 1, 1, 2, 3}, {1000, 1040, 1062, 1080, 1120}, {2}},
        DuplicateCase{"LaterNearerKept", {0, 1, 1, 2, 3}, {1000, 1018, 1041, 1080, 1120}, {1}},
        DuplicateCase{"TieKeepsFirst", {0, 1, 1, 2, 3}, {1000, 1030, 1050, 1080, 1120}, {2}},
        DuplicateCase{"ThreeForOneFrame", {0, 1, 2, 2, 2, 3}, {1000, 1040, 1061, 1079, 1100, 1120}, {2, 4}},
        DuplicateCase{
            "EveryFrameRepeated", {0, 0, 1, 1, 2, 2}, {1000, 1013, 1041, 1052, 1068, 1081}, {1, 3, 4}},
        DuplicateCase{
            "RepeatsBelowReference", {5, 5, 6, 7, 7, 8}, {1000, 985, 1040, 1080, 1097, 1120}, {1, 4}},
        DuplicateCase{"PhaseDecides", {0, 1, 2, 2, 3, 4}, {1012, 1040, 1078, 1098, 1120, 1160}, {3}},
        DuplicateCase{
            "JitteredGrid", {0, 1, 2, 2, 3, 4, 4}, {1015, 1055, 1087, 1096, 1135, 1163, 1175}, {2, 5}},
        // Frames from 2160000 on are timecodes of the next day, 00:00:00:00 on.
        DuplicateCase{"RepeatBeforeMidnight",
                      {2159998, 2159999, 2159999, 2160000, 2160001},
                      {1000, 1040, 1062, 1080, 1120},
                      {2}},
        DuplicateCase{"Empty", {}, {}, {}}),
    [](const ::testing::TestParamInfo<DuplicateCase>& info) { return info.param.name; });

TEST(SampleFrameMapTest, ReferenceIsTheLowestFrameThatOccursOnceElseTheFirstSample)
{
    testing::CameraTrackBuilder once;
    // The frames that occur once are 9 and 8, and the lowest of these, 8, is at index 5; frames 6
    // and 7 repeat, at indexes 3, 4 and 0, 1.
    const SampleFrameMap map = MapFramesToSamples(MakeTrack(once, {7, 7, 9, 6, 6, 8}, {0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(map.referenceIndex, 5u);
    EXPECT_EQ(map.frames, (std::vector<int64_t>{7, 7, 9, 6, 6, 8}));
    EXPECT_EQ(map.repeated, (RepeatedFrames{{6, {3, 4}}, {7, {0, 1}}}));

    testing::CameraTrackBuilder all;
    // Every frame repeats, so the reference falls back to the first sample, index 0.
    EXPECT_EQ(MapFramesToSamples(MakeTrack(all, {3, 2, 3, 2}, {0, 0, 0, 0})).referenceIndex, 0u);
}

TEST(ArrivalPhaseTest, FindsTheShiftOfTheGridThatTheOtherSamplesFollow)
{
    // Values from expected_drops.py.
    const PhaseEstimate jittered = EstimateArrivalPhase({1012, 1040, 1078, 1098, 1120, 1160}, 25.0, 1012);
    // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place from the script's
    // value.
    EXPECT_DOUBLE_EQ(jittered.phase, 7.3333740234375);

    const PhaseEstimate onGrid = EstimateArrivalPhase({1000, 1040, 1080, 1120}, 25.0, 1000);
    // Samples exactly 40 ms apart from the reference need no shift, and the estimate costs
    // nothing.
    EXPECT_DOUBLE_EQ(onGrid.phase, 0.0);
    EXPECT_DOUBLE_EQ(onGrid.cost, 0.0);
}

class InvalidFrequency : public ::testing::TestWithParam<double>
{
};

TEST_P(InvalidFrequency, KeepsTheFirstSampleOfEveryRepeatedFrameAfterOneWarning)
{
    testing::CameraTrackBuilder builder;
    std::vector<io::SampleHandle> samples =
        MakeTrack(builder, {0, 1, 1, 2, 2, 2}, {1000, 1070, 1040, 1099, 1080, 1081}, GetParam());
    // The capture starts after the track is built, so only warnings from RemoveDuplicateFrames are
    // counted.
    const testing::LogCapture log;

    RemoveDuplicateFrames(samples);

    // The first sample of each frame is kept, 1070 and 1099, although 1040 and 1080 lie nearer a
    // 40 ms grid from 1000.
    EXPECT_EQ(ArrivalsOf(samples), (std::vector<int64_t>{1000, 1070, 1099}));
    EXPECT_EQ(log.Records(log::Level::Warning),
              (std::vector<testing::CapturedLog>{
                  {log::Level::Warning, "RemoveDuplicateFrames",
                   "The frequency of the reference sample is invalid, keeping the first sample of every "
                   "repeated frame."}}));
}

// Zero, a negative value, NaN and infinity each take the fallback that keeps the first sample.
INSTANTIATE_TEST_SUITE_P(Frequencies, InvalidFrequency,
                         ::testing::Values(0.0, -25.0, std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity()));

} // namespace
} // namespace zu::dlvo::exporter
