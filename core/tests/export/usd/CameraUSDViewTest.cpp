/*
 * Drives CameraUSDView end to end. A CameraTrackBuilder lays out camera samples with timecodes and
 * rates. FeedView pushes them into the view and returns the label each sample got. The tests then
 * compare the written .usda text, the captured logs and the error records. They cover labels by
 * timecode and by running count, including wrap-around. They also cover a rate change, samples
 * that fail to decode or to key, and a format with no writer.
 */
#include "ReferenceStageTexts.h"
#include "UsdTestSupport.h"
#include "export/outputs/usd/ExportCameraUsd.h"
#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"
#include "zu/testing/ViewFeeding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::usd
{
namespace
{

using zu::testing::CameraTrackBuilder;
using zu::testing::CapturedError;
using zu::testing::ReadWholeFile;
using zu::testing::ReferenceCamera;
using zu::testing::TimecodeAtFrame;

// Ten hours at 25 fps: 10 × 3600 × 25 = 900000 frames since 00:00:00:00.
constexpr uint64_t kTenHoursAt25 = 900000;

// The defaults label samples by timecode from label 0, write text USD over an unbounded range, and
// use a registry holding only the text writers.
struct ViewSettings
{
    bool byTimecode = true;
    uint64_t startLabel = 0;
    usd::StageFormat format = usd::StageFormat::Usda;
    time::TimecodeRange range;
    std::shared_ptr<const usd::FileFormatRegistry> registry =
        std::make_shared<usd::FileFormatRegistry>(usd::testing::TextOnlyRegistry());
};

using zu::testing::FeedView;

std::vector<uint64_t> Export(const std::string& path, CameraTrackBuilder& track,
                             const ViewSettings& settings = {})
{
    // The view's capacity is the number of samples in the track, which is why Capacity() matches
    // the track length later on.
    CameraUSDView view(path, track.Handles().size(), settings.format, settings.range, settings.byTimecode,
                       settings.startLabel, 1.0, settings.registry);
    // FeedView returns the label assigned to each fed sample, in feeding order.
    return FeedView(view, track);
}

CameraTrackBuilder ReferenceTrack(int count, double rate = 25.0)
{
    CameraTrackBuilder track;
    for (int i = 0; i < count; ++i)
    {
        // Sample i sits at frame 900000 + i counted at the given rate, so at 25 fps the first one
        // is 10:00:00:00.
        track.Add(ReferenceCamera(i), TimecodeAtFrame(kTenHoursAt25 + i, rate), rate);
    }
    return track;
}

TEST(CameraUSDView, ReferenceTrackGivesTheReferenceStageAndLogsSuccess)
{
    zu::testing::TemporaryFolder folder("zu-usd-view");
    zu::testing::ErrorCapture errors;
    zu::testing::LogCapture logs;
    auto track = ReferenceTrack(3);
    const std::string base = (folder / "A_1_cam_").string();

    // When labelling by timecode, a label is the frame count since midnight: 900000, 900001,
    // 900002.
    EXPECT_EQ(Export(base, track), (std::vector<uint64_t>{900000, 900001, 900002}));
    EXPECT_EQ(ReadWholeFile(base + ".usda"), usd::testing::kReferenceCamera3);
    EXPECT_TRUE(errors.Records().empty());
    const std::vector<zu::testing::CapturedLog> expected = {
        {log::Level::Info, "SaveUsdSceneWithFormat", "FindByExtension "},
        {log::Level::Info, "CameraUSDView", "Camera Sequence has been successfully exported to: " + base}};
    // The base path has no extension: no lookup is logged, only the success.
    EXPECT_EQ(logs.Records(log::Level::Info), std::vector<zu::testing::CapturedLog>{expected[1]});
    // The file is added to the list KeptUsdaFiles returns, for the independent parser check.
    usd::testing::KeepWrittenUsda(base + ".usda");
}

TEST(CameraUSDView, FrequencyChangeWarnsOnceAndTheLastRateIsWritten)
{
    zu::testing::TemporaryFolder folder("zu-usd-view");
    zu::testing::LogCapture logs;
    CameraTrackBuilder track;
    // The rate goes from 25 to 50 between the first and second samples and then stays at 50. Only
    // one change should be warned about, and the stage records the last rate.
    track.Add(ReferenceCamera(0), TimecodeAtFrame(100, 25.0), 25.0);
    track.Add(ReferenceCamera(1), TimecodeAtFrame(202, 50.0), 50.0);
    track.Add(ReferenceCamera(2), TimecodeAtFrame(203, 50.0), 50.0);
    Export((folder / "cam").string(), track);

    const std::vector<zu::testing::CapturedLog> expected = {
        {log::Level::Warning, "CameraUSDView",
         "The frequency has changed in-between the DataStream samples from: 25.000000 to: 50.000000!"}};
    std::vector<zu::testing::CapturedLog> warnings;
    // Only this view's warnings are compared, so warnings from other contexts do not affect the
    // check.
    for (const auto& record : logs.Records(log::Level::Warning))
    {
        if (record.context == "CameraUSDView")
        {
            warnings.push_back(record);
        }
    }
    EXPECT_EQ(warnings, expected);
    EXPECT_NE(ReadWholeFile(folder / "cam.usda").find("    framesPerSecond = 50\n"), std::string::npos);
}

struct LabelCase
{
    // The first label handed out. Later samples get this plus their frame distance from the range
    // start.
    uint64_t startLabel;
    std::vector<uint64_t> frames; // frames since 00:00:00:00 at 25 fps; the range starts at the first
    std::vector<uint64_t> labels;
};

class RunningLabelTest : public ::testing::TestWithParam<LabelCase>
{
};

// With byTimecode off, label = startLabel + (frame − range start).
TEST_P(RunningLabelTest, CountsFromTheStartLabel)
{
    zu::testing::TemporaryFolder folder("zu-usd-view");
    zu::testing::ErrorCapture errors;
    CameraTrackBuilder track;
    for (size_t i = 0; i < GetParam().frames.size(); ++i)
    {
        track.Add(ReferenceCamera(static_cast<int>(i)), TimecodeAtFrame(GetParam().frames[i], 25.0), 25.0);
    }
    ViewSettings settings;
    settings.byTimecode = false;
    settings.startLabel = GetParam().startLabel;
    // The range starts at the first frame and ends at ten hours, so every sample falls inside it.
    settings.range = time::TimecodeRange(TimecodeAtFrame(GetParam().frames.front(), 25.0),
                                         TimecodeAtFrame(kTenHoursAt25, 25.0));
    EXPECT_EQ(Export((folder / "cam").string(), track, settings), GetParam().labels);
    usd::testing::KeepWrittenUsda(folder / "cam.usda");
}

// In the first case, frames 1000 and 1005 with start 1 give 1 and 1 + 5 = 6. In the second, the
// start is the largest uint64_t and the next label wraps to 0.
INSTANTIATE_TEST_SUITE_P(Labels, RunningLabelTest,
                         ::testing::Values(LabelCase{1, {1000, 1005}, {1, 6}},
                                           LabelCase{std::numeric_limits<uint64_t>::max(),
                                                     {1000, 1001},
                                                     {std::numeric_limits<uint64_t>::max(), 0}}));

TEST(CameraUSDView, NoUsableSampleReportsNoData)
{
    zu::testing::TemporaryFolder folder("zu-usd-view");
    zu::testing::ErrorCapture errors;
    CameraTrackBuilder track;
    // The two bytes do not decode as a camera. That gives one error for the frame and one for the
    // empty result, and no file is written.
    track.AddPayload({'x', 'y'}, TimecodeAtFrame(10, 25.0), 25.0);
    Export((folder / "cam").string(), track);
    const std::vector<CapturedError> expected = {{1, "USD", "failed to deserialize camera for frame 10"},
                                                 {1, "USD", "no data is available"}};
    EXPECT_EQ(errors.Records(), expected);
    EXPECT_TRUE(usd::testing::FileNames(folder.Path()).empty());
}

TEST(CameraUSDView, AlembicWithoutItsWriterReportsTheAbcExtension)
{
    zu::testing::TemporaryFolder folder("zu-usd-view");
    zu::testing::ErrorCapture errors;
    auto track = ReferenceTrack(2);
    ViewSettings settings;
    // There is no writer for .abc in the text-only registry. The single error names that
    // extension, and nothing is written.
    settings.format = usd::StageFormat::Abc;
    settings.registry = std::make_shared<usd::FileFormatRegistry>(usd::testing::TextOnlyRegistry());
    Export((folder / "cam").string(), track, settings);
    const std::vector<CapturedError> expected = {
        {1, "USD", "Failed to load a plug-in that can write files with extension \".abc\""}};
    EXPECT_EQ(errors.Records(), expected);
    EXPECT_TRUE(usd::testing::FileNames(folder.Path()).empty());
}

TEST(CameraUSDView, KeysEachSampleAtItsLabelAndKeepsTheRate)
{
    zu::testing::TemporaryFolder folder("zu-usd-view");
    auto track = ReferenceTrack(2, 24.0);
    // This builds the view by hand to read back its rate, capacity, record count and stage.
    CameraUSDView view((folder / "cam").string(), 2, usd::StageFormat::Usda, {}, true, 0, 0.5,
                       std::make_shared<usd::FileFormatRegistry>(usd::testing::TextOnlyRegistry()));
    FeedView(view, track);
    EXPECT_EQ(view.GetFrameRate(), 24.0);
    EXPECT_EQ(view.Capacity(), 2u);
    EXPECT_EQ(view.RecordCount(), 2u);
    const usd::Attribute* transform =
        view.GetStage().GetRootLayer().rootPrims.front().FindAttribute("xformOp:transform");
    ASSERT_NE(transform, nullptr);
    const auto times = transform->timeSamples.Times();
    // The transform samples are keyed at the labels, frame counts 900000 and 900001, not at
    // seconds, even at 24 fps.
    EXPECT_EQ(std::vector<double>(times.begin(), times.end()), (std::vector<double>{900000.0, 900001.0}));
}

// A sample that does not decode and one whose camera cannot be keyed are reported in the samples' order.
TEST(CameraUSDView, ReportsFailuresInTheOrderOfTheSamples)
{
    zu::testing::TemporaryFolder folder("zu-usd-view");
    zu::testing::ErrorCapture errors;
    CameraTrackBuilder track;
    // A zero sensor width and a top equal to the bottom leave the camera with no usable aspect
    // ratio.
    utility::geometry::Camera flat = ReferenceCamera(0);
    flat.optical.sensorSizeInMM[0] = 0.0;   // left as it is by the centring
    flat.optical.top = flat.optical.bottom; // no aspect ratio
    track.Add(flat, TimecodeAtFrame(10, 25.0), 25.0);
    track.AddPayload({'x', 'y'}, TimecodeAtFrame(11, 25.0), 25.0);
    track.Add(ReferenceCamera(2), TimecodeAtFrame(12, 25.0), 25.0);
    Export((folder / "cam").string(), track);
    // Sample 10 gives two errors, the aspect ratio and then the failed key frame, before sample
    // 11's decode error. Sample 12 is valid and adds none.
    const std::vector<CapturedError> expected = {
        {1, "USD", "aspect ratio is invalid"},
        {1, "USD", "failed to add key frame with timecode 10.000000"},
        {1, "USD", "failed to deserialize camera for frame 11"}};
    EXPECT_EQ(errors.Records(), expected);
}

} // namespace
} // namespace zu::dlvo::exporter::usd
