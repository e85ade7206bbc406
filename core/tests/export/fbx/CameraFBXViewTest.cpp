/*
 * Tests CameraFBXView, which gathers the camera samples of a track and writes one FBX file per
 * target convention. Export builds a view from ViewSettings and uses FeedView to pass it every
 * sample, returning the labels the view assigned. ReferenceTrack makes consecutive frames starting
 * at ten hours, KeyTimes reads the first animation curve's key times back from the file, and
 * FileNames lists the output folder in sorted order. The tests cover file naming, success and
 * warning logs, timecode and running labels, skipped samples, the choice of ASCII or binary
 * output, and the records the view keeps.
 */
#include "export/outputs/fbx/CameraFBXView.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/ViewFeeding.h"
#include "zu/testing/fbx/FbxNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace zu::dlvo::exporter::fbx
{
namespace
{

namespace reader = zu::testing::fbx;
using fbx::FbxFileStructure;
using fbx::FbxTargetConvention;
using zu::testing::CameraTrackBuilder;
using zu::testing::CapturedError;
using zu::testing::CapturedLog;
using zu::testing::ReferenceCamera;
using zu::testing::TimecodeAtFrame;

// Ten hours at 25 fps: 10 x 3600 x 25 = 900000 frames.
constexpr uint64_t kTenHoursAt25 = 900000;

// Defaults give a generic-convention binary file labelled by timecode with an empty range.
struct ViewSettings
{
    FbxTargetConvention target = FbxTargetConvention::Generic;
    bool legacy = false;
    FbxFileStructure structure = FbxFileStructure::Binary;
    bool byTimecode = true;
    uint64_t startLabel = 0;
    time::TimecodeRange range;
};

using zu::testing::FeedView;

std::vector<uint64_t> Export(const std::string& base, CameraTrackBuilder& track,
                             const ViewSettings& settings = {})
{
    // The view is told the sample count up front, taken from the number of handles in the track.
    CameraFBXView view(base, track.Handles().size(), settings.target, settings.legacy, settings.structure,
                       settings.range, settings.byTimecode, settings.startLabel, 1.0);
    return FeedView(view, track);
}

CameraTrackBuilder ReferenceTrack(int count, double rate = 25.0)
{
    CameraTrackBuilder track;
    for (int i = 0; i < count; ++i)
    {
        track.Add(ReferenceCamera(i), TimecodeAtFrame(kTenHoursAt25 + i, rate), rate);
    }
    return track;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    // Directory iteration order is unspecified, so the names are sorted to make the comparison
    // stable.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<int64_t> KeyTimes(const std::string& path)
{
    const reader::Document document = reader::ReadFile(path);
    // Takes the first AnimationCurve found; in these tests every curve shares the same key times.
    return document.Find("Objects")->Find("AnimationCurve")->Find("KeyTime")->Integers(0);
}

TEST(CameraFBXView, WritesOneFbxFilePerConventionAndLogsSuccess)
{
    zu::testing::TemporaryFolder folder("zu-fbx-view");
    zu::testing::ErrorCapture errors;
    zu::testing::LogCapture logs;
    // The base ends in "_" and the view adds "_" plus the convention name, giving
    // "A_1_cam__Generic.fbx".
    const std::string base = (folder / "A_1_cam_").string();
    auto track = ReferenceTrack(3);
    for (const auto target : {FbxTargetConvention::Generic, FbxTargetConvention::Nuke})
    {
        ViewSettings settings;
        settings.target = target;
        // By timecode, each label is the frame number of the sample's timecode: 900000, 900001 and
        // 900002.
        EXPECT_EQ(Export(base, track, settings), (std::vector<uint64_t>{900000, 900001, 900002}));
    }
    EXPECT_EQ(FileNames(folder.Path()),
              (std::vector<std::string>{"A_1_cam__Generic.fbx", "A_1_cam__Nuke.fbx"}));
    EXPECT_TRUE(errors.Records().empty());
    EXPECT_EQ(logs.Records(log::Level::Info),
              (std::vector<CapturedLog>{
                  {log::Level::Info, "FbxExport",
                   "Camera Sequence has been successfully exported to: " + base + "_Generic.fbx"},
                  {log::Level::Info, "FbxExport",
                   "Camera Sequence has been successfully exported to: " + base + "_Nuke.fbx"}}));
    // FBX time counts 46186158000 ticks per second, so one frame at 25 fps is 1847446320 ticks,
    // and each key time is its frame number times that.
    const int64_t frame = 46186158000 / 25;
    EXPECT_EQ(KeyTimes(base + "_Generic.fbx"),
              (std::vector<int64_t>{900000 * frame, 900001 * frame, 900002 * frame}));
}

TEST(CameraFBXView, FrequencyChangeWarnsOnceAndTheLastRateIsWritten)
{
    zu::testing::TemporaryFolder folder("zu-fbx-view");
    zu::testing::LogCapture logs;
    CameraTrackBuilder track;
    // The rate changes from 25 to 50, and the third sample stays at 50, so only one change is
    // seen.
    track.Add(ReferenceCamera(0), TimecodeAtFrame(100, 25.0), 25.0);
    track.Add(ReferenceCamera(1), TimecodeAtFrame(202, 50.0), 50.0);
    track.Add(ReferenceCamera(2), TimecodeAtFrame(203, 50.0), 50.0);
    Export((folder / "cam").string(), track);

    std::vector<CapturedLog> warnings;
    for (const auto& record : logs.Records(log::Level::Warning))
    {
        if (record.context == "CameraFBXView")
        {
            warnings.push_back(record);
        }
    }
    EXPECT_EQ(warnings,
              (std::vector<CapturedLog>{
                  {log::Level::Warning, "CameraFBXView",
                   "The frequency has changed in-between the DataStream samples from: 25.000000 to: "
                   "50.000000!"}}));
    const reader::Document document = reader::ReadFile((folder / "cam_Generic.fbx").string());
    // The file's TimeMode is 4, the value written for the last rate, 50 fps, rather than the
    // first.
    EXPECT_EQ(reader::Document::FindProperty(*document.Find("GlobalSettings"), "TimeMode")->Integer(4), 4);
}

struct LabelCase
{
    uint64_t startLabel;
    std::vector<uint64_t> frames; // frames since 00:00:00:00 at 25 fps; the range starts at the first
    std::vector<uint64_t> labels;
};

class FbxRunningLabelTest : public ::testing::TestWithParam<LabelCase>
{
};

// With running labels, each label is the start label plus the sample's frame offset from the range
// start.
TEST_P(FbxRunningLabelTest, CountsFromTheStartLabel)
{
    zu::testing::TemporaryFolder folder("zu-fbx-view");
    CameraTrackBuilder track;
    for (size_t i = 0; i < GetParam().frames.size(); ++i)
    {
        track.Add(ReferenceCamera(static_cast<int>(i)), TimecodeAtFrame(GetParam().frames[i], 25.0), 25.0);
    }
    ViewSettings settings;
    settings.byTimecode = false;
    settings.startLabel = GetParam().startLabel;
    settings.range = time::TimecodeRange(TimecodeAtFrame(GetParam().frames.front(), 25.0),
                                         TimecodeAtFrame(kTenHoursAt25, 25.0));
    EXPECT_EQ(Export((folder / "cam").string(), track, settings), GetParam().labels);
}

// Frames 1000 and 1005 from label 1 give 1 and 6. Starting at the uint64 maximum, the next frame
// wraps around to 0.
INSTANTIATE_TEST_SUITE_P(Labels, FbxRunningLabelTest,
                         ::testing::Values(LabelCase{1, {1000, 1005}, {1, 6}},
                                           LabelCase{std::numeric_limits<uint64_t>::max(),
                                                     {1000, 1001},
                                                     {std::numeric_limits<uint64_t>::max(), 0}}));

TEST(CameraFBXView, UndecodableSamplesAreLoggedAndLeftOut)
{
    zu::testing::TemporaryFolder folder("zu-fbx-view");
    zu::testing::ErrorCapture errors;
    zu::testing::LogCapture logs;
    CameraTrackBuilder track;
    // Two bytes are not a camera; this sample is logged as an error by the view but never reaches
    // the error reporter.
    track.AddPayload({'x', 'y'}, TimecodeAtFrame(10, 25.0), 25.0);
    track.Add(ReferenceCamera(1), TimecodeAtFrame(11, 25.0), 25.0);
    Export((folder / "cam").string(), track);

    std::vector<CapturedLog> viewErrors;
    for (const auto& record : logs.Records(log::Level::Error))
    {
        if (record.context == "CameraFBXView")
        {
            viewErrors.push_back(record);
        }
    }
    EXPECT_EQ(
        viewErrors,
        (std::vector<CapturedLog>{
            {log::Level::Error, "CameraFBXView",
             "Camera with sample number 10 could not be deserialized correctly! Skipping data sample..."}}));
    EXPECT_TRUE(errors.Records().empty());
    // Only frame 11 is keyed: 11 x 46186158000 / 25 ticks.
    EXPECT_EQ(KeyTimes((folder / "cam_Generic.fbx").string()), (std::vector<int64_t>{11 * 46186158000 / 25}));
}

TEST(CameraFBXView, NoUsableSampleReportsNoData)
{
    zu::testing::TemporaryFolder folder("zu-fbx-view");
    zu::testing::ErrorCapture errors;
    CameraTrackBuilder track;
    track.AddPayload({'x', 'y'}, TimecodeAtFrame(10, 25.0), 25.0);
    // The only sample is unreadable, so the view reports an "FBX" error and writes no file at all.
    Export((folder / "cam").string(), track);
    EXPECT_EQ(errors.Records(), (std::vector<CapturedError>{{1, "FBX", "no data is available"}}));
    EXPECT_TRUE(FileNames(folder.Path()).empty());
}

TEST(CameraFBXView, InvalidStructureWritesAsciiAndLegacyAsciiWritesBinary)
{
    zu::testing::TemporaryFolder folder("zu-fbx-view");
    auto track = ReferenceTrack(2);
    // Each row is structure, legacy flag and expected binary output: Invalid falls back to ASCII,
    // and legacy turns an ASCII request into binary.
    const std::tuple<FbxFileStructure, bool, bool> cases[] = {
        {FbxFileStructure::Invalid, false, false},  {FbxFileStructure::Ascii, false, false},
        {FbxFileStructure::Ascii, true, true},      {FbxFileStructure::Binary, false, true},
        {FbxFileStructure::Encrypted, false, true},
    };
    for (const auto& [structure, legacy, binary] : cases)
    {
        ViewSettings settings;
        settings.structure = structure;
        settings.legacy = legacy;
        // Every case writes the same file name, so each read sees only that case's output.
        Export((folder / "cam").string(), track, settings);
        EXPECT_EQ(reader::ReadFile((folder / "cam_Generic.fbx").string()).binary, binary)
            << static_cast<int>(structure) << " legacy " << legacy;
    }
}

TEST(CameraFBXView, KeepsRecordsWithTheirLabelsAndTheRate)
{
    zu::testing::TemporaryFolder folder("zu-fbx-view");
    auto track = ReferenceTrack(2, 24.0);
    // Built directly to inspect its state; with the Invalid structure requested, Structure() must
    // report ASCII.
    CameraFBXView view((folder / "cam").string(), 2, FbxTargetConvention::Nuke, false,
                       FbxFileStructure::Invalid, {}, true, 0, 0.5);
    FeedView(view, track);
    EXPECT_EQ(view.GetFrameRate(), 24.0);
    EXPECT_EQ(view.Path(), (folder / "cam_Nuke.fbx").string());
    EXPECT_EQ(view.Structure(), FbxFileStructure::Ascii);
    // Records are found by label; with two samples from 900000, label 900001 exists and 900002
    // does not.
    ASSERT_NE(view.FindRecord(900001.0), nullptr);
    EXPECT_EQ(view.FindRecord(900001.0)->camera.transform, ReferenceCamera(1).transform);
    EXPECT_EQ(view.FindRecord(900002.0), nullptr);
}

} // namespace
} // namespace zu::dlvo::exporter::fbx
