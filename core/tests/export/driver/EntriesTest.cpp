/*
 * Drives ExportCameraTrack directly on sample handles in memory and checks which camera outputs it
 * writes, which error records and warnings it raises, and what the handles still hold afterwards.
 * ExportCamera gives every test the same 50-frame range from 10:00:00:00 and the fixture's output
 * pattern; the tests vary the samples and the preferences. Lens map settings, a frequency change
 * between samples, samples meeting on one frame label and the reads made through the handles each
 * get their own case.
 */
#include "DriverFixture.h"
#include "export/ExportCameraTrack.h"
#include "io/MemorySampleSource.h"
#include "zu/testing/ErrorCapture.h"
#include "zu/testing/Files.h"
#include "zu/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace zu::dlvo::exporter
{
namespace
{

using testing::CameraOutputs;
using zu::testing::CameraTrackBuilder;
using zu::testing::CapturedError;

// Recorded once for each switched-on output when the track holds no samples.
const CapturedError kNoData{2, "Generic", "no data is available"};

class EntriesTest : public ::testing::Test, protected testing::DriverFixture
{
protected:
    void ExportCamera(const std::vector<io::SampleHandle>& samples,
                      const containers::ICompoundObject* preferences)
    {
        // Frames kStartFrame to kStartFrame + 49 inclusive, the take's two seconds, with the track
        // named "Camera".
        const time::TimecodeRange range(zu::testing::TimecodeAtFrame(testing::kStartFrame, 25.0),
                                        zu::testing::TimecodeAtFrame(testing::kStartFrame + 49, 25.0));
        ExportCameraTrack(samples, "Camera", MakeOutput(), range, preferences);
    }
};

TEST_F(EntriesTest, AnEmptyTrackWithTheDefaultsGivesOneNoDataRecordPerSwitchedOnEntry)
{
    const zu::testing::ErrorCapture errors;
    // With null preferences three records come back, one for each output the defaults switch on,
    // and no file is written.
    ExportCamera({}, nullptr);
    EXPECT_EQ(errors.Records(), (std::vector<CapturedError>{kNoData, kNoData, kNoData}));
    EXPECT_TRUE(OutputFiles().empty());
}

TEST_F(EntriesTest, EveryCameraOutputIsWrittenUnderTheTrackNameCamera)
{
    CameraTrackBuilder builder;
    AddCameras(builder, 0, 3);
    // ImageWidth 64 keeps the distortion maps small.
    const auto preferences = CameraOutputs(
        MakeBoolPreference("ExportCameraUSD", true), MakeBoolPreference("ExportCameraAlembic", true),
        MakeBoolPreference("ExportCameraFBX", true), MakeBoolPreference("ExportCameraFBXNuke", true),
        MakeBoolPreference("ExportCameraJSON", true), MakeBoolPreference("ExportLensDistortionMapsEXR", true),
        MakeInt64Preference("ImageWidth", 64));
    const zu::testing::ErrorCapture errors;

    ExportCamera(builder.Handles(), preferences.get());

    EXPECT_EQ(errors.Records(), std::vector<CapturedError>{});
    const std::vector<std::string> files = OutputFiles();
    for (const char* expected :
         {"Camera/10000000/file_.usda", "Camera/10000000/file_.abc", "Camera/10000000/file__Generic.fbx",
          "Camera/10000000/file__Nuke.fbx", "Camera/10000000/file_.json"})
        EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;
    // The lens distortion maps go under "LensDistortion/" rather than under the track name; three
    // such files are expected for the three samples.
    const auto maps =
        std::count_if(files.begin(), files.end(),
                      [](const std::string& file) { return file.starts_with("LensDistortion/"); });
    EXPECT_EQ(maps, 3);
}

struct ClosedGate
{
    // name labels the case; width and aspect become ImageWidth and PixelAspect; records are the
    // error records expected.
    const char* name;
    int64_t width;
    double aspect;
    std::vector<CapturedError> records;
};

class LensMapGate : public EntriesTest, public ::testing::WithParamInterface<ClosedGate>
{
};

TEST_P(LensMapGate, WritesNoMaps)
{
    CameraTrackBuilder builder;
    AddCameras(builder, 0, 2);
    const auto preferences = CameraOutputs(MakeBoolPreference("ExportLensDistortionMapsEXR", true),
                                           MakeBoolPreference("ExportLensUndistortionMapsEXR", true),
                                           MakeInt64Preference("ImageWidth", GetParam().width),
                                           MakeDoublePreference("PixelAspect", GetParam().aspect));
    const zu::testing::ErrorCapture errors;

    ExportCamera(builder.Handles(), preferences.get());

    EXPECT_EQ(errors.Records(), GetParam().records);
    EXPECT_TRUE(OutputFiles().empty());
}

// A zero width or a zero or negative aspect writes nothing and records nothing, while widths of
// 70000 and -64 each give one EXR record "image width is invalid".
INSTANTIATE_TEST_SUITE_P(
    Settings, LensMapGate,
    ::testing::Values(ClosedGate{"WidthZero", 0, 1.0, {}}, ClosedGate{"AspectZero", 64, 0.0, {}},
                      ClosedGate{"AspectNegative", 64, -1.0, {}},
                      ClosedGate{"WidthTooLarge", 70000, 1.0, {{1, "EXR", "image width is invalid"}}},
                      ClosedGate{"WidthNegative", -64, 1.0, {{1, "EXR", "image width is invalid"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntriesTest, AFrequencyChangeIsWarnedOncePerCollectingView)
{
    CameraTrackBuilder builder;
    // The first sample is at 25 fps and the next two at 50, so the frequency changes once, between
    // the first and the second sample.
    builder.Add(optics::testing::MakeTestCamera(12), zu::testing::TimecodeAtFrame(testing::kStartFrame, 25.0),
                25.0);
    builder.Add(optics::testing::MakeTestCamera(12),
                zu::testing::TimecodeAtFrame(testing::kStartFrame + 1, 25.0), 50.0);
    builder.Add(optics::testing::MakeTestCamera(12),
                zu::testing::TimecodeAtFrame(testing::kStartFrame + 2, 25.0), 50.0);
    const auto preferences = CameraOutputs(MakeBoolPreference("ExportCameraUSD", true),
                                           MakeBoolPreference("ExportCameraFBX", true));
    const zu::testing::LogCapture log;

    ExportCamera(builder.Handles(), preferences.get());

    std::vector<std::string> contexts;
    for (const auto& record : log.Records(log::Level::Warning))
        if (record.message ==
            "The frequency has changed in-between the DataStream samples from: 25.000000 to: "
            "50.000000!")
            contexts.push_back(record.context);
    // Each enabled output logs the change under its own view context, USD first and then FBX.
    EXPECT_EQ(contexts, (std::vector<std::string>{"CameraUSDView", "CameraFBXView"}));
}

TEST_F(EntriesTest, SamplesThatMeetOnOneLabelAreReportedAndOnlyTheFirstIsExported)
{
    // Counted from the range start at their own frequency, 10:00:02:05 at 25 and 10:00:01:05 at 50 are
    // both 55 samples in: label 56.
    CameraTrackBuilder builder;
    builder.Add(optics::testing::MakeTestCamera(12), time::Timecode(10, 0, 0, 0, 0, false, false), 25.0);
    builder.Add(optics::testing::MakeTestCamera(12), time::Timecode(10, 0, 2, 5, 0, false, false), 25.0);
    builder.Add(optics::testing::MakeTestCamera(12), time::Timecode(10, 0, 1, 5, 0, false, false), 50.0);
    const auto preferences = CameraOutputs(MakeBoolPreference("ExportCameraJSON", true));
    const zu::testing::ErrorCapture errors;

    ExportCamera(builder.Handles(), preferences.get());

    // The two samples that share label 56 give one record with value 7 and category "Export".
    EXPECT_EQ(errors.Records(),
              (std::vector<CapturedError>{
                  {7, "Export",
                   "2 samples map to frame label 56; the first recorded is exported and 1 other left out"}}));
    const std::string json = zu::testing::ReadWholeFile(outputs.Path() / "Camera/10000000/file_.json");
    EXPECT_NE(json.find("\"frameNumber\": 56"), std::string::npos) << json;
    // The sample recorded first, the one at 25 fps, is the one exported; the 50 fps timecode is
    // absent.
    EXPECT_NE(json.find("\"timeCode\": \"10:00:02:05-A\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\"timeCode\": \"10:00:01:05-A\""), std::string::npos) << json;
}

// Counts what is read from it, so a test sees whether a handle kept its header and payload.
class CountingSource : public io::MemorySampleSource
{
public:
    // Counts every header read that goes through this source.
    utility::BufferHandlePtr ReadHeader(SampleSource::Key& key) override
    {
        ++reads;
        return MemorySampleSource::ReadHeader(key);
    }
    // Counts every payload read that goes through this source.
    utility::BufferHandlePtr ReadPayload(SampleSource::Key& key) override
    {
        ++reads;
        return MemorySampleSource::ReadPayload(key);
    }

    int reads = 0;
};

// Every camera output reads the track through passing copies: the track's own handles hold no header or
// payload afterwards (an hour of them would stay in memory until the track is done).
TEST_F(EntriesTest, TheTrackHandlesKeepNothingAfterEveryCameraOutput)
{
    CameraTrackBuilder builder;
    AddCameras(builder, 0, 3);
    CountingSource source;
    // Copies the builder's bytes into the counting source, so every read of these samples is
    // counted.
    source.GetData() = builder.Source().GetData();
    std::vector<io::SampleHandle> handles;
    // The handles are made from this source's iterator, so their reads go through the overrides
    // above.
    for (auto it = source.begin(); it != source.end(); ++it)
    {
        handles.push_back(it.MakeHandle());
    }
    const auto preferences = CameraOutputs(
        MakeBoolPreference("ExportCameraUSD", true), MakeBoolPreference("ExportCameraAlembic", true),
        MakeBoolPreference("ExportCameraFBX", true), MakeBoolPreference("ExportCameraFBXNuke", true),
        MakeBoolPreference("ExportCameraJSON", true));

    ExportCamera(handles, preferences.get());

    EXPECT_GT(source.reads, 0);
    // Reset after the export, so only the reads below are counted.
    source.reads = 0;
    for (const io::SampleHandle& handle : handles)
    {
        handle.GetUserData();
        handle.GetData();
    }
    // 3 samples × (header + payload) = 6: every access went back to the source, so no handle still
    // held its data after the export.
    EXPECT_EQ(source.reads, 6);
}

} // namespace
} // namespace zu::dlvo::exporter
