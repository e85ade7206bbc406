/*
 * Tests the track queries built from a take. They cover the walk from a written recording to its
 * track files, the margin of two frame periods, and queries for a context that choose between the
 * recorded and the available range. ContextQueryTest writes a take and a herd of stamped samples
 * under one temporary root. It then runs the query built for a context and compares the arrivals
 * found, in file order. Each query is run through RunQuery against that same root.
 */
#include "SampleFixtures.h"

#include "RecordingWriter.h"
#include "query/ExecuteQuery.h"
#include "query/TrackQueries.h"
#include "take/Take.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zu::dlvo::query
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LogRecord;
using testing::Tc;

// Runs only the query's components under the root and returns the nodes found.
std::list<NodePtr> RunQuery(const std::filesystem::path& root, const QueryPtr& query)
{
    return testing::Run(root, query->components);
}

// The recording writer's own layout: "<project>/<session>/ZuviCamera_1/2/Camera.herd".
TEST(TrackQueries, WalkToTheTrackFileOfEachTake)
{
    testing::TemporaryDirectory root;
    recwriter::RecordingOptions options;
    options.root = root.Path();
    options.takeCount = 2;
    options.framesPerTake = 20;
    options.pointCloud = true;
    const auto recording = recwriter::WriteRecording(options);
    ASSERT_EQ(recording.takes.size(), 2u);

    for (const auto& written : recording.takes)
    {
        const auto take = TakeHandle(written.takeFile.string()).Load();
        ASSERT_TRUE(take);
        const take::MediaSource& source = *take->GetMediaSource(0);

        // The timecode query must be valid against the default schema and find every camera
        // sample. Its first and last headers carry the take's recorded start and end timecodes.
        const auto byTimecode = CreateTrackQueryByTimecode(*take, source, "Camera");
        ASSERT_TRUE(
            IsAValidQuery(GetDefaultSchema(), byTimecode->components.begin(), byTimecode->components.end()));
        const auto headers = testing::Headers(RunQuery(root.Path(), byTimecode));
        ASSERT_EQ(headers.size(), written.cameraSamples);
        EXPECT_EQ(headers.front().timecode, *take->GetMasterTimecodeRangeRecorded()->GetStart());
        EXPECT_EQ(headers.back().timecode, *take->GetMasterTimecodeRangeRecorded()->GetEnd());

        // The arrival-time query on the PointCloud track finds as many nodes as point clouds were
        // written.
        const auto clouds = RunQuery(root.Path(), CreateTrackQueryByArrivalTime(*take, source, "PointCloud"));
        EXPECT_EQ(clouds.size(), written.pointClouds);
    }
}

TEST(TrackQueries, MarginIsTwoWholeFramePeriods)
{
    // The expected values are twice the frame period in whole milliseconds: 1000/25 = 40 gives 80,
    // and 1000/24 = 41.67 rounds down to 41 and gives 82. Zero, negative, NaN, infinite and the
    // largest rate expect 0, and so does 1e-300, whose period is far beyond any uint64.
    const std::pair<double, uint64_t> cases[] = {{25.0, 80},
                                                 {24.0, 82},
                                                 {23.976, 82},
                                                 {1000.0, 2},
                                                 {0.0, 0},
                                                 {-25.0, 0},
                                                 {std::nan(""), 0},
                                                 {std::numeric_limits<double>::infinity(), 0},
                                                 {std::numeric_limits<double>::max(), 0},
                                                 {1e-300, 0}};
    for (const auto& [rate, margin] : cases)
    {
        EXPECT_EQ(TrackQueryMargin(rate), margin) << rate;
    }
}

// A take recorded from arrival 100000 to 200000 (10:00:00:00 to 10:01:00:00) with one more minute of
// timecodes and ten more seconds of time points available on each side.
class ContextQueryTest : public ::testing::Test
{
protected:
    static constexpr int64_t kRecordedStart = 100000;
    static constexpr int64_t kRecordedEnd = 200000;

    // The take is written and loaded back, so the query works on a take read from file. Its
    // available ranges extend the recorded ones: points 90000 to 210000 and timecodes 09:59:00:00
    // to 10:02:00:00.
    take::Take MakeTake(const std::string& project, int32_t mediaId, double rate = 25.0)
    {
        take::MediaSource source("ZuviCamera", mediaId, "1", {"Camera"}, "Main", "");
        const take::Take take(
            time::FrameRate(rate), static_cast<uint8_t>(take::FrameMode::Progressive),
            time::TimePointRange(time::TimePoint(kRecordedStart), time::TimePoint(kRecordedEnd)),
            time::TimePointRange(time::TimePoint(90000), time::TimePoint(210000)),
            time::TimecodeRange(Tc(10, 0, 0, 0), Tc(10, 1, 0, 0)),
            time::TimecodeRange(Tc(9, 59, 0, 0), Tc(10, 2, 0, 0)), {source}, take::Slate(), 1234, project,
            "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0", take::kTakeStateNoError);
        return testing::WriteAndLoadTake(root_.Path(), take);
    }

    void WriteSamples(const std::filesystem::path& relative)
    {
        std::vector<testing::SampleStamp> stamps;
        // The arrivals sit one millisecond either side of each edge. At 25 fps the margin is 80,
        // so the recorded window is 99920 to 200080, with 99919 and 200081 just outside. 89999 and
        // 210001 lie just outside the available range 90000 to 210000.
        for (const int64_t arrival : {89999, 99919, 99920, 100000, 200080, 200081, 210000, 210001})
        {
            // Timecode 10:00:30:00 lies inside every context range used below, so only the arrival
            // decides these samples.
            stamps.push_back({Tc(10, 0, 30, 0), arrival});
        }
        // Inside every arrival window but outside the context's timecodes below.
        stamps.push_back({Tc(10, 0, 5, 0), 150000});
        testing::WriteHerd(root_.Path() / relative, stamps);
    }

    static take::Context MakeContext(const time::TimecodeRange& timecodes, int64_t start, int64_t end)
    {
        take::Context context;
        context.SetTimecodeRange(&timecodes);
        const time::TimePointRange points{time::TimePoint(start), time::TimePoint(end)};
        context.SetTimePointRange(&points);
        return context;
    }

    std::vector<int64_t> Query(const take::Take& take, const take::Context& context)
    {
        const auto query = CreateTrackQueryForContext(take, *take.GetMediaSource(0), "Camera", context);
        // An absent query gives {-1}, so it cannot be mistaken for a query that found nothing.
        return query ? testing::Arrivals(RunQuery(root_.Path(), query)) : std::vector<int64_t>{-1};
    }

    testing::TemporaryDirectory root_;
};

TEST_F(ContextQueryTest, InsideRecordedRangeCutsToRecordedPlusMargin)
{
    const auto take = MakeTake("Demo", 2);
    WriteSamples("Demo/1234/ZuviCamera_1/2/Camera.herd");
    const time::TimecodeRange inside(Tc(10, 0, 10, 0), Tc(10, 0, 50, 0));

    // The context lies inside the recorded timecodes, so the window is 100000 to 200000 widened by
    // 80 on each side. 150000 is dropped by its timecode, 10:00:05:00, which is outside the
    // context.
    EXPECT_THAT(Query(take, MakeContext(inside, 0, 1000000)), ElementsAre(99920, 100000, 200080));
    // A time-point range without extent gives the whole window.
    EXPECT_THAT(Query(take, MakeContext(inside, 150000, 150000)), ElementsAre(99920, 100000, 200080));
    // A narrower one is kept.
    EXPECT_THAT(Query(take, MakeContext(inside, 99990, 200080)), ElementsAre(100000, 200080));
}

TEST_F(ContextQueryTest, OneFrameOutsideUsesAvailableRange)
{
    const auto take = MakeTake("Demo", 2);
    WriteSamples("Demo/1234/ZuviCamera_1/2/Camera.herd");
    const time::TimecodeRange outside(Tc(9, 59, 59, 24), Tc(10, 0, 50, 0));

    // The context starts one frame before the recorded start, so the available range 90000 to
    // 210000 is used without a margin: 89999 and 210001 fall outside it. 150000 is now kept, since
    // 10:00:05:00 lies inside this context.
    EXPECT_THAT(Query(take, MakeContext(outside, 0, 1000000)),
                ElementsAre(99919, 99920, 100000, 200080, 200081, 210000, 150000));
}

TEST_F(ContextQueryTest, WithoutMarginAtUnsetRate)
{
    const auto take = MakeTake("Demo", 2, 0.0);
    WriteSamples("Demo/1234/ZuviCamera_1/2/Camera.herd");
    const time::TimecodeRange inside(Tc(10, 0, 10, 0), Tc(10, 0, 50, 0));

    // At rate 0 the margin is 0, so the window is exactly 100000 to 200000, and 100000 is the only
    // sample in it.
    EXPECT_THAT(Query(take, MakeContext(inside, 0, 1000000)), ElementsAre(100000));
}

// Only the timecode range is set; the missing time-point range yields no query and exactly one
// error record.
TEST_F(ContextQueryTest, MissingRangesGiveErrorAndNoQuery)
{
    const auto take = MakeTake("Demo", 2);
    testing::LogRecorder log;
    take::Context context;
    const time::TimecodeRange timecodes(Tc(10, 0, 10, 0), Tc(10, 0, 50, 0));
    context.SetTimecodeRange(&timecodes);

    EXPECT_EQ(CreateTrackQueryForContext(take, *take.GetMediaSource(0), "Camera", context), nullptr);
    EXPECT_THAT(log.Records(), ElementsAre(LogRecord{
                                   log::Level::Error, "DelvoAPI",
                                   "TimecodeRange and TimePointRange of Context are invalid. Aborting Export "
                                   "process.."}));
}

// Texts from the take are taken literally: a project with parentheses is found, and never throws.
TEST_F(ContextQueryTest, ProjectWithExpressionCharactersIsFound)
{
    // The timecode query finds all nine samples, as both sample timecodes lie inside the take's
    // timecode ranges.
    for (const std::string project : {"Shot (1)", "Shot (2", "a+b[c]"})
    {
        const auto take = MakeTake(project, 2);
        WriteSamples(project + "/1234/ZuviCamera_1/2/Camera.herd");
        EXPECT_EQ(RunQuery(root_.Path(), CreateTrackQueryByTimecode(take, *take.GetMediaSource(0), "Camera"))
                      .size(),
                  9u)
            << project;
    }
}

// Media id -1 is looked up as the folder 4294967295, the same 32-bit pattern read as unsigned.
TEST_F(ContextQueryTest, NegativeMediaIdIsLookedForAsUnsigned)
{
    const auto take = MakeTake("Demo", -1);
    WriteSamples("Demo/1234/ZuviCamera_1/4294967295/Camera.herd");
    const auto query = CreateTrackQueryByArrivalTime(take, *take.GetMediaSource(0), "Camera");
    EXPECT_THAT(testing::Arrivals(RunQuery(root_.Path(), query)),
                ElementsAre(99919, 99920, 100000, 200080, 200081, 210000, 150000));
}

TEST_F(ContextQueryTest, OtherMediaSourceFolderIsNotRead)
{
    const auto take = MakeTake("Demo", 2);
    // Neither folder matches ZuviCamera_1 for media id 2, so nothing is found.
    WriteSamples("Demo/1234/ZuviCamera_2/2/Camera.herd");
    WriteSamples("Demo/1234/ZuviLidar_1/2/Camera.herd");
    EXPECT_THAT(RunQuery(root_.Path(), CreateTrackQueryByTimecode(take, *take.GetMediaSource(0), "Camera")),
                IsEmpty());
}

} // namespace
} // namespace zu::dlvo::query
