/*
 * Exercises CameraJsonView one behaviour per test. The behaviours are member order and optional
 * members, lens types with no model, failing samples, an export with nothing to write, values that
 * cannot be written, frequency changes, timecode labels, memory held per block, and file naming.
 * The fixture's Export feeds every handle of a track to a view over "track". It lets the view go
 * out of scope, so the file is complete when ReadDocument parses it with rapidjson. Each test gets
 * fresh error and log captures from the fixture's members and checks them after the export.
 */
#include "export/outputs/json/CameraJsonView.h"

#include "JsonTestCameras.h"

#include "zu/testing/CameraTrackBuilder.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"
#include "json/RapidJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::json::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using zu::testing::CameraTrackBuilder;
using zu::testing::CapturedError;
using zu::testing::TimecodeAtFrame;

// At 25 fps, 900000 frames is ten hours, the range start most tests use.
constexpr uint64_t kTenHours = 900000;

// Both ends are taken at 25 fps. Callers pass the last frame they want covered, for example 24 *
// 3600 * 25 - 1 for a whole day.
time::TimecodeRange RangeFrom(uint64_t startFrame, uint64_t endFrame)
{
    return time::TimecodeRange(TimecodeAtFrame(startFrame, 25.0), TimecodeAtFrame(endFrame, 25.0));
}

// Names are returned in document order, so tests can check the order the writer used, which a
// lookup by name would not show.
std::vector<std::string> MemberNames(const rapidjson::Value& object)
{
    std::vector<std::string> names;
    for (const auto& member : object.GetObject())
    {
        names.emplace_back(member.name.GetString());
    }
    return names;
}

// The directory iteration order is not fixed. Callers only compare the result with an empty list
// or a single entry.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class CameraJsonViewTest : public ::testing::Test
{
protected:
    std::string BasePath() const { return (folder_ / "track").string(); }
    std::filesystem::path JsonPath() const { return folder_ / "track.json"; }

    // Feeds every sample of the track to a view over BasePath and lets it write.
    void Export(CameraTrackBuilder& track, const time::TimecodeRange& range, uint64_t startLabel = 1)
    {
        auto handles = track.Handles();
        // The view is told how many samples are coming and is destroyed when Export returns. Only
        // after that is the document complete on disk.
        CameraJsonView view(BasePath(), range, startLabel, handles.size());
        for (const auto& handle : handles)
        {
            view.AddSample(handle);
        }
    }

    // The written document, parsed.
    rapidjson::Document ReadDocument() const
    {
        rapidjson::Document document;
        const std::string text = zu::testing::ReadWholeFile(JsonPath());
        document.Parse(text.data(), text.size());
        // A parse failure fails the test and prints the whole text. The document is still
        // returned, so later lookups in the caller run on whatever was parsed.
        EXPECT_FALSE(document.HasParseError()) << text;
        return document;
    }

    zu::testing::TemporaryFolder folder_;
    zu::testing::ErrorCapture errors_;
    zu::testing::LogCapture logs_;
};

TEST_F(CameraJsonViewTest, FrustumWithoutHeightLeavesOutOffsetAndAspect)
{
    auto camera = MakeFovCamera();
    // Equal top and bottom give a frustum of zero height. The expected member list then lacks
    // sensorOffsetInMM and aspectRatio, and vfov comes out as exactly 0.
    camera.optical.top = 0.25;
    camera.optical.bottom = 0.25;
    CameraTrackBuilder track;
    track.Add(camera, TimecodeAtFrame(kTenHours, 25.0), 25.0);
    Export(track, RangeFrom(kTenHours, kTenHours + 10));

    const auto document = ReadDocument();
    const auto& optical = document["frames"][0]["camera"]["optical"];
    EXPECT_THAT(MemberNames(optical),
                ElementsAre("frustum", "sensorSizeInMM", "projectionCenterInNDC", "vfov", "hfov"));
    EXPECT_EQ(optical["vfov"].GetDouble(), 0.0);
    EXPECT_THAT(errors_.Records(), IsEmpty());
}

TEST_F(CameraJsonViewTest, MembersAppearInTheirFixedOrder)
{
    CameraTrackBuilder track;
    track.Add(MakeFovCamera(), TimecodeAtFrame(kTenHours, 25.0), 25.0);
    Export(track, RangeFrom(kTenHours, kTenHours + 10));

    const auto document = ReadDocument();
    EXPECT_THAT(MemberNames(document), ElementsAre("frames"));
    const auto& frame = document["frames"][0];
    EXPECT_THAT(MemberNames(frame),
                ElementsAre("timeCode", "timeCodeId", "frequency", "frameNumber", "camera"));
    EXPECT_THAT(MemberNames(frame["camera"]),
                ElementsAre("transform", "optical", "lensEncoder", "lensModel"));
    EXPECT_THAT(MemberNames(frame["camera"]["lensEncoder"]), ElementsAre("zoom", "focus", "iris"));
}

// Types the factory builds no model for.
TEST_F(CameraJsonViewTest, LensTypesWithoutModelAreUnknown)
{
    // The list includes -1 as well as positive types. Every pass writes the same track.json, so
    // each ReadDocument sees only that pass's export.
    for (const int type : {1, 3, 7, 8, 9, 13, -1})
    {
        auto camera = MakeFovCamera();
        camera.modelParams.distortionType = type;
        CameraTrackBuilder track;
        track.Add(camera, TimecodeAtFrame(kTenHours, 25.0), 25.0);
        Export(track, RangeFrom(kTenHours, kTenHours + 10));

        const auto document = ReadDocument();
        const auto& lensModel = document["frames"][0]["camera"]["lensModel"];
        // For these types lensModel is a plain string, not an object with parameters.
        ASSERT_TRUE(lensModel.IsString()) << type;
        EXPECT_STREQ(lensModel.GetString(), "unknown") << type;
    }
    EXPECT_THAT(errors_.Records(), IsEmpty());
}

TEST_F(CameraJsonViewTest, FailingSamplesAreLeftOutAndNamedByTheirLabel)
{
    CameraTrackBuilder track;
    track.Add(MakeFovCamera(), TimecodeAtFrame(kTenHours, 25.0), 25.0);
    // An empty payload and a payload that does not parse fail differently. The first is reported
    // as invalid user data and the second as a failed deserialization.
    track.AddPayload({}, TimecodeAtFrame(kTenHours + 1, 25.0), 25.0);
    track.AddPayload({'n', 'o', 't'}, TimecodeAtFrame(kTenHours + 2, 25.0), 25.0);
    track.Add(MakeFovCamera(), TimecodeAtFrame(kTenHours + 3, 25.0), 25.0);
    Export(track, RangeFrom(kTenHours, kTenHours + 10), 1);

    // Errors name a sample by its label: start label 1 plus its offset from the range start, so
    // the two bad samples are frames 2 and 3.
    EXPECT_THAT(errors_.Records(), ElementsAre(CapturedError{1, "JSON", "invalid user data for frame 2"},
                                               CapturedError{1, "JSON", "failed to deserialize frame 3"}));
    const auto document = ReadDocument();
    ASSERT_EQ(document["frames"].Size(), 2u);
    EXPECT_EQ(document["frames"][0]["frameNumber"].GetUint64(), 1u);
    // The samples left in keep their own labels, 1 and 4, rather than being renumbered 1 and 2.
    EXPECT_EQ(document["frames"][1]["frameNumber"].GetUint64(), 4u);
}

TEST_F(CameraJsonViewTest, NoDecodableSampleWritesNoFile)
{
    CameraTrackBuilder track;
    track.AddPayload({'n', 'o', 't'}, TimecodeAtFrame(kTenHours, 25.0), 25.0);
    {
        // Two samples are announced. The first handle is default-built and invalid, and the second
        // holds a payload that does not parse.
        CameraJsonView view(BasePath(), RangeFrom(kTenHours, kTenHours + 10), 1, 2);
        view.AddSample(io::SampleHandle());
        view.AddSample(track.Handles()[0]);
    }
    // After both samples fail, destroying the view adds a third record, and no file or folder
    // entry is left behind.
    EXPECT_THAT(errors_.Records(), ElementsAre(CapturedError{1, "JSON", "sample handle was invalid"},
                                               CapturedError{1, "JSON", "failed to deserialize frame 1"},
                                               CapturedError{1, "JSON", "no data is available"}));
    EXPECT_THAT(FolderEntries(folder_.Path()), IsEmpty());
}

TEST_F(CameraJsonViewTest, NonFiniteValueIsReportedAndNeverWritten)
{
    auto camera = MakeFovCamera();
    // Finite edges whose width overflows: the aspect ratio derived from them is infinite.
    camera.optical.left = -1e308;
    // The width, 1e308 - (-1e308), overflows a double to infinity.
    camera.optical.right = 1e308;
    CameraTrackBuilder track;
    track.Add(camera, TimecodeAtFrame(kTenHours, 25.0), 25.0);
    Export(track, RangeFrom(kTenHours, kTenHours + 10));

    EXPECT_THAT(errors_.Records(),
                ElementsAre(CapturedError{
                    1, "JSON", "exception thrown when serializing to JSON: \"Invalid JSON syntax\""}));
    const std::string text = zu::testing::ReadWholeFile(JsonPath());
    // Non-finite values are checked in both spellings.
    EXPECT_THAT(text, Not(HasSubstr("nan")));
    EXPECT_THAT(text, Not(HasSubstr("NaN")));
    EXPECT_THAT(text, Not(HasSubstr("inf")));
    // The text written before the failure stays, as far as it went.
    EXPECT_THAT(text, HasSubstr("\"left\": -1e308"));
}

TEST_F(CameraJsonViewTest, FrequencyChangeIsWarnedOnce)
{
    CameraTrackBuilder track;
    track.Add(MakeFovCamera(), TimecodeAtFrame(kTenHours, 25.0), 25.0);
    // Frame 2 * 900000 + 2 at 50 fps is ten hours plus two 50 fps frames. Counted at 50 fps from
    // the range start, its label is 1 + 2 = 3.
    track.Add(MakeFovCamera(), TimecodeAtFrame(2 * kTenHours + 2, 50.0), 50.0);
    // The third sample stays at 50 fps, so only the first change from 25 fps is warned about.
    track.Add(MakeFovCamera(), TimecodeAtFrame(2 * kTenHours + 4, 50.0), 50.0);
    Export(track, RangeFrom(kTenHours, kTenHours + 10));

    EXPECT_THAT(
        logs_.Records(log::Level::Warning),
        ElementsAre(zu::testing::CapturedLog{
            log::Level::Warning, "CameraJsonView",
            "The frequency has changed from 25.000000 to 50.000000. This may lead to unexpected results"}));
    const auto document = ReadDocument();
    // Labels count at each sample's own frequency from the range start.
    EXPECT_EQ(document["frames"][1]["frameNumber"].GetUint64(), 3u);
    EXPECT_EQ(document["frames"][1]["frequency"].GetDouble(), 50.0);
}

TEST_F(CameraJsonViewTest, LabelsByTimecodeForTheAllOnesStartLabel)
{
    CameraTrackBuilder track;
    track.Add(MakeFovCamera(), TimecodeAtFrame(kTenHours + 7, 25.0), 25.0);
    // With this start label, frameNumber is the sample's frame count at its timecode (900007), not
    // the offset label 1 + 7 = 8.
    Export(track, RangeFrom(kTenHours, kTenHours + 10), CameraJsonView::kLabelByTimecode);
    EXPECT_EQ(ReadDocument()["frames"][0]["frameNumber"].GetUint64(), kTenHours + 7);
}

// A whole day of range must not reserve room for two million records when there are three samples.
TEST_F(CameraJsonViewTest, ReservesNoMoreRoomThanThereAreSamples)
{
    CameraTrackBuilder track;
    for (uint64_t i = 0; i < 3; ++i)
    {
        track.Add(MakeFovCamera(), TimecodeAtFrame(i, 25.0), 25.0);
    }
    auto handles = track.Handles();
    // The range covers 2,160,000 frames at 25 fps, but only three samples are announced. The
    // checks run while the view is still alive, before it writes.
    CameraJsonView view(BasePath(), RangeFrom(0, 24 * 3600 * 25 - 1), 0, handles.size());
    for (const auto& handle : handles)
    {
        view.AddSample(handle);
    }
    EXPECT_EQ(view.PendingRecords().size(), 3u);
    EXPECT_LE(view.PendingRecords().capacity(), 4u);
}

// A track of more frames than a block is written a block at a time: the view never holds more, and the
// document has every frame in order.
TEST_F(CameraJsonViewTest, LongTracksAreHeldNoMoreThanABlockAtATime)
{
    // Two full blocks plus three frames means two block writes during AddSample and a partial tail
    // left for the view's destruction.
    constexpr uint64_t kFrames = 2 * CameraJsonView::kFramesPerBlock + 3;
    CameraTrackBuilder track;
    for (uint64_t i = 0; i < kFrames; ++i)
    {
        track.Add(MakeFovCamera(), TimecodeAtFrame(kTenHours + i, 25.0), 25.0);
    }
    {
        auto handles = track.Handles();
        CameraJsonView view(BasePath(), RangeFrom(kTenHours, kTenHours + kFrames - 1), 1, handles.size());
        for (const auto& handle : handles)
        {
            view.AddSample(handle);
            // After every AddSample the pending records stay below a block, so a block is written
            // by the same call that fills it.
            EXPECT_LT(view.PendingRecords().size(), CameraJsonView::kFramesPerBlock);
            EXPECT_LE(view.PendingRecords().capacity(), CameraJsonView::kFramesPerBlock);
        }
    }
    const auto document = ReadDocument();
    ASSERT_EQ(document["frames"].Size(), kFrames);
    for (uint64_t i = 0; i < kFrames; ++i)
    {
        // Labels run from 1 to kFrames without a gap across block boundaries.
        EXPECT_EQ(document["frames"][static_cast<rapidjson::SizeType>(i)]["frameNumber"].GetUint64(), i + 1);
    }
    EXPECT_THAT(errors_.Records(), IsEmpty());
}

// The frames of the first block are written before a later one fails; the failure is still reported after
// the records of every sample, as when the document was made whole at the end.
TEST_F(CameraJsonViewTest, AFailureInALaterBlockKeepsTheFramesBeforeItAndItsRecordOrder)
{
    auto broken = MakeFovCamera();
    broken.optical.left = -1e308;
    broken.optical.right = 1e308;
    // One more than a block means the first block is written before the broken sample arrives. The
    // broken sample gets label kGood + 1 and the undecodable one kGood + 2.
    constexpr uint64_t kGood = CameraJsonView::kFramesPerBlock + 1;
    CameraTrackBuilder track;
    for (uint64_t i = 0; i < kGood; ++i)
    {
        track.Add(MakeFovCamera(), TimecodeAtFrame(kTenHours + i, 25.0), 25.0);
    }
    track.Add(broken, TimecodeAtFrame(kTenHours + kGood, 25.0), 25.0);
    track.AddPayload({'n', 'o', 't'}, TimecodeAtFrame(kTenHours + kGood + 1, 25.0), 25.0);
    Export(track, RangeFrom(kTenHours, kTenHours + kGood + 1));

    // The deserialize error of the last sample comes before the serialize exception from the block
    // that holds the broken sample.
    EXPECT_THAT(
        errors_.Records(),
        ElementsAre(
            CapturedError{1, "JSON", "failed to deserialize frame " + std::to_string(kGood + 2)},
            CapturedError{1, "JSON", "exception thrown when serializing to JSON: \"Invalid JSON syntax\""}));
    const std::string text = zu::testing::ReadWholeFile(JsonPath());
    // The last good frame, label kGood, lies in the failing block and was still written before the
    // broken one.
    EXPECT_THAT(text, HasSubstr("\"frameNumber\": " + std::to_string(kGood)));
    EXPECT_THAT(text, HasSubstr("\"left\": -1e308"));
    EXPECT_THAT(text, Not(HasSubstr("inf")));
}

TEST_F(CameraJsonViewTest, WriteFileReplacesTheExtensionAndLeavesNoTemporaryFile)
{
    struct Case
    {
        std::string base;
        std::string written;
    };
    // Only the last extension is replaced: "take.v2" becomes take.json and "sub/shot_1.2.x"
    // becomes sub/shot_1.2.json. The sub folder is created as needed.
    for (const Case& c : {Case{"take", "take.json"}, Case{"take.v2", "take.json"},
                          Case{"sub/shot_1.2.x", "sub/shot_1.2.json"}})
    {
        // Each case gets its own folder, so the entry check sees only that case's output.
        const zu::testing::TemporaryFolder folder;
        CameraJsonView::WriteFile("{}", (folder / c.base).string());
        EXPECT_EQ(zu::testing::ReadWholeFile(folder / c.written), "{}") << c.base;
        const auto parent = (folder / c.written).parent_path();
        // The parent folder holds just the JSON file, so no temporary file from the write is left
        // there.
        EXPECT_THAT(FolderEntries(parent), ElementsAre((folder / c.written).filename().string())) << c.base;
    }
    EXPECT_THAT(errors_.Records(), IsEmpty());
}

} // namespace
} // namespace zu::dlvo::exporter::json::testing
