/*
 * Runs ExportMediaSourceTracks end to end on the fixture's recordings folder and checks which
 * tracks are exported and in what order, where their files land, which frame labels they carry and
 * how a take Context is filled in. Each test writes track files with CameraTrackBuilder, builds a
 * take that lists track names, and captures logs and error records around the export. The last
 * test calls MakeTrackQuery directly to see which missing context ranges it fills from the take
 * and which it leaves alone.
 */
#include "DriverFixture.h"
#include "export/ExportMediaSourceTracks.h"
#include "export/TrackQuery.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace zu::dlvo::exporter
{
namespace
{

using testing::CameraOutputs;
using testing::DriverFixture;
using zu::testing::CameraTrackBuilder;
using zu::testing::CapturedError;

// Keeps only the Info lines from the "DelvoAPI" context that begin with "Exporting Track ", one
// per exported track, so a test can compare the tracks exported and their order.
std::vector<std::string> ExportingLines(const zu::testing::LogCapture& log)
{
    std::vector<std::string> lines;
    for (const auto& record : log.Records(log::Level::Info))
        if (record.context == "DelvoAPI" && record.message.starts_with("Exporting Track "))
            lines.push_back(record.message);
    return lines;
}

class DriverTest : public ::testing::Test, protected DriverFixture
{
protected:
    // Exports each media source of the take with a fresh OutputConfig; formats defaults to 0 and
    // context may stay null.
    void Export(const take::Take& take, const containers::ICompoundObject* preferences,
                PointCloudFormats formats = 0, take::Context* context = nullptr)
    {
        query::DirectoryNode root = RecordingsNode();
        for (const take::MediaSource& source : take.GetMediaSources())
            ExportMediaSourceTracks(take, source, root, MakeOutput(), preferences, formats, context);
    }
};

// Only the Camera track has a file on disk; PointCloud still gets its line although nothing was
// written for it, and Audio gets none.
TEST_F(DriverTest, ExportsCameraAndPointCloudTracksInTheirOrderAndSkipsTheOthers)
{
    CameraTrackBuilder camera;
    AddCameras(camera, 0, 3);
    WriteTrack("Camera", camera);
    // With no arguments every camera output is switched off, so the Camera track is exported with
    // no camera output enabled.
    const auto preferences = CameraOutputs();
    const zu::testing::LogCapture log;
    const zu::testing::ErrorCapture errors;

    // The take lists Camera, Audio, PointCloud; the expected lines keep that order with Audio left
    // out.
    Export(MakeTake({"Camera", "Audio", "PointCloud"}), preferences.get());

    EXPECT_EQ(ExportingLines(log),
              (std::vector<std::string>{"Exporting Track Camera ...", "Exporting Track PointCloud ..."}));
    EXPECT_TRUE(errors.Records().empty());
}

TEST_F(DriverTest, AZuviCameraTrackIsWrittenUnderTheNameCameraWithOneSamplePerFrame)
{
    CameraTrackBuilder camera;
    AddCameras(camera, 0, 3);
    // Writing frames 0 to 2 and then 2 and 3 gives the frames 0, 1, 2, 2, 3; the JSON below has
    // four labels, so the repeated frame 2 ends up as one sample.
    AddCameras(camera, 2, 2);
    // The track is stored as ZuviCamera, yet the expected output path below starts with "Camera".
    WriteTrack("ZuviCamera", camera);
    const auto preferences = CameraOutputs(MakeBoolPreference("ExportCameraJSON", true),
                                           MakeBoolPreference("UseTimecodeForKeyFrameLabeling", false),
                                           MakeInt64Preference("KeyframeCustomLabelingStartNumber", 1));
    const zu::testing::ErrorCapture errors;

    Export(MakeTake({"ZuviCamera"}), preferences.get());

    ASSERT_EQ(OutputFiles(), (std::vector<std::string>{"Camera/10000000/file_.json"}));
    EXPECT_EQ(testing::JsonFrameNumbers(zu::testing::ReadWholeFile(outputs / "Camera/10000000/file_.json")),
              (std::vector<uint64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(errors.Records().empty());
}

TEST_F(DriverTest, AContextWithOnlyTimePointsGetsTheTakesTimecodesForPathsAndLabels)
{
    CameraTrackBuilder camera;
    AddCameras(camera, 0, 50);
    WriteTrack("Camera", camera);
    const take::Take take = MakeTake({"Camera"});
    take::Context context;
    // At 40 ms per frame, arrivals +400 and +800 belong to frames 10 and 20 (400 / 40 = 10, 800 /
    // 40 = 20).
    const time::TimePointRange someSeconds(time::TimePoint(testing::kFirstArrival + 400),
                                           time::TimePoint(testing::kFirstArrival + 800));
    context.SetTimePointRange(&someSeconds);
    const auto preferences = CameraOutputs(MakeBoolPreference("ExportCameraJSON", true),
                                           MakeBoolPreference("UseTimecodeForKeyFrameLabeling", false),
                                           MakeInt64Preference("KeyframeCustomLabelingStartNumber", 1));
    const zu::testing::LogCapture log;

    Export(take, preferences.get(), 0, &context);

    // The export filled the context's missing timecode range, and it equals the take's master
    // range.
    ASSERT_NE(context.GetTimecodeRange(), nullptr);
    EXPECT_EQ(*context.GetTimecodeRange(), *take.GetMasterTimecodeRangeAvailable());
    ASSERT_EQ(OutputFiles(), (std::vector<std::string>{"Camera/10000000/file_.json"}));
    // Frames 10 to 20 arrive in the selected time points; labels count from the take's start.
    const std::vector<uint64_t> labels =
        testing::JsonFrameNumbers(zu::testing::ReadWholeFile(outputs / "Camera/10000000/file_.json"));
    ASSERT_FALSE(labels.empty());
    // Frame 10 counted from the take's start plus the start number 1 gives label 11; frame 20
    // likewise gives 21.
    EXPECT_EQ(labels.front(), 11u);
    EXPECT_EQ(labels.back(), 21u);
    const auto info = log.Records(log::Level::Info);
    EXPECT_NE(std::find_if(info.begin(), info.end(),
                           [](const auto& record) { return record.message == "Retargeting Camera ..."; }),
              info.end());
}

TEST_F(DriverTest, APointCloudTrackWithBothFormatsOffIsQueriedButWritesNothing)
{
    CameraTrackBuilder clouds;
    // The payload "[]" is an empty JSON array of points.
    clouds.AddPayload({'[', ']'}, zu::testing::TimecodeAtFrame(testing::kStartFrame, 25.0), 25.0,
                      testing::kFirstArrival);
    WriteTrack("PointCloud", clouds);
    const zu::testing::LogCapture log;
    const zu::testing::ErrorCapture errors;

    // No preferences are passed, and both point cloud formats are off: the track is still
    // announced, yet no file appears and no error is recorded.
    Export(MakeTake({"PointCloud"}), nullptr, MakePointCloudFormats(false, false));

    EXPECT_EQ(ExportingLines(log), (std::vector<std::string>{"Exporting Track PointCloud ..."}));
    EXPECT_TRUE(OutputFiles().empty());
    EXPECT_TRUE(errors.Records().empty());
}

// Two samples, at frames 0 and 25, arrive a second apart, and the context's time points (1 to 2
// ms) hold neither of them.
TEST_F(DriverTest, PointCloudSamplesOfTheWholeTakeGoToOnePtsFileThatKeepsTheLastOne)
{
    CameraTrackBuilder clouds;
    const std::string first = R"([{"x": 1.5, "y": -2, "z": 0.25}])";
    const std::string last = R"([{"x": 1, "y": 2, "z": 3}, {"x": 4, "y": 5, "z": 6}])";
    clouds.AddPayload({first.begin(), first.end()}, zu::testing::TimecodeAtFrame(testing::kStartFrame, 25.0),
                      25.0, testing::kFirstArrival);
    clouds.AddPayload({last.begin(), last.end()},
                      zu::testing::TimecodeAtFrame(testing::kStartFrame + 25, 25.0), 25.0,
                      testing::kFirstArrival + 1000);
    WriteTrack("PointCloud", clouds);
    take::Context context;
    const time::TimePointRange nothing(time::TimePoint(1), time::TimePoint(2));
    context.SetTimePointRange(&nothing);
    const zu::testing::ErrorCapture errors;

    Export(MakeTake({"PointCloud"}), nullptr, MakePointCloudFormats(true, false), &context);

    ASSERT_EQ(OutputFiles(), (std::vector<std::string>{"PointCloud/00000000/file_.pts"}));
    // The file holds the later sample only: the count "2" and then its two points, each written as
    // x y z followed by four 255 values; the first sample's single point is gone.
    EXPECT_EQ(zu::testing::ReadWholeFile(outputs / "PointCloud/00000000/file_.pts"),
              "2\n1 2 3 255 255 255 255\n4 5 6 255 255 255 255\n");
    EXPECT_TRUE(errors.Records().empty());
}

// The take's track is never written to disk, so this checks only how the query handles the
// context.
TEST(TrackQueryTest, FillsMissingContextRangesFromTheTakeAndKeepsThem)
{
    const DriverFixture fixture;
    const take::Take take = fixture.MakeTake({"Camera"});
    const take::MediaSource& source = take.GetMediaSources().front();

    // A null context is accepted and still yields a query.
    EXPECT_NE(MakeTrackQuery(nullptr, take, source, "Camera"), nullptr);

    take::Context empty;
    EXPECT_NE(MakeTrackQuery(&empty, take, source, "Camera"), nullptr);
    // An empty context stays empty for a camera track: neither range is filled.
    EXPECT_EQ(empty.GetTimecodeRange(), nullptr);
    EXPECT_EQ(empty.GetTimePointRange(), nullptr);

    take::Context timecodesOnly;
    // The take's second second: frames 25 to 49.
    const time::TimecodeRange second(zu::testing::TimecodeAtFrame(testing::kStartFrame + 25, 25.0),
                                     zu::testing::TimecodeAtFrame(testing::kStartFrame + 49, 25.0));
    timecodesOnly.SetTimecodeRange(&second);
    EXPECT_NE(MakeTrackQuery(&timecodesOnly, take, source, "Camera"), nullptr);
    EXPECT_EQ(*timecodesOnly.GetTimecodeRange(), second);
    ASSERT_NE(timecodesOnly.GetTimePointRange(), nullptr);
    // The given timecode range is kept and the missing time point range is taken from the take's
    // master range.
    EXPECT_EQ(*timecodesOnly.GetTimePointRange(), *take.GetMasterTimePointRangeAvailable());

    take::Context forPointClouds;
    EXPECT_NE(MakeTrackQuery(&forPointClouds, take, source, "PointCloud"), nullptr);
    // For a PointCloud track the empty context gets no timecode range.
    EXPECT_EQ(forPointClouds.GetTimecodeRange(), nullptr);
}

} // namespace
} // namespace zu::dlvo::exporter
