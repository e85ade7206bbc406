// Takes whose samples do not cover what is asked: a range that holds no sample, and a recording whose
// last sample was cut short while it was written.
#include "EndToEndFixture.h"
#include "ExternalReaders.h"
#include "OutputReaders.h"
#include "RecordingEdits.h"

#include <gmock/gmock.h>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

const ErrorRecord kNoData{2, "Generic", "no data is available"};

// 10:00:00:20 to 10:00:00:24 lies in the take's available range (a second beyond the recorded one) but
// after its ten recorded frames.
constexpr const char* kRangeWithoutSamples =
    R"({"start": {"hours": 10, "frames": 20}, "end": {"hours": 10, "frames": 24}})";

TEST_F(EndToEndTest, ARangeWithoutSamplesReportsNoDataOncePerSwitchedOnCameraEntry)
{
    const auto recording = Record(true);
    struct Case
    {
        const char* preferences;
        std::size_t records;
    };
    // Defaults: USD/Alembic, FBX and EXR. Everything on: JSON as well (one record per entry, not per
    // format). The point-cloud track is queried over the whole take and still written.
    for (const Case& c :
         {Case{"", 3},
          Case{R"("ExportCameraFBXNuke": true, "ExportCameraJSON": true, "ExportPTSPointCloud": true)", 4}})
    {
        const ExportRun run = cli_.Export(TakeId(recording), c.preferences, kRangeWithoutSamples);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.errors, std::vector<ErrorRecord>(c.records, kNoData)) << c.preferences;
        EXPECT_TRUE(run.folder.empty()) << "error records answer no folder";
        const auto exported = cli_.Outputs() / "Demo" / "SEQ010";
        for (const std::string& take : SortedFileNames(exported))
        {
            EXPECT_THAT(SortedFileNames(exported / take / "Camera"), IsEmpty());
            EXPECT_FALSE(std::filesystem::exists(exported / take / "LensDistortion"));
        }
    }
}

TEST_F(EndToEndTest, ALastSampleCutShortIsLeftOutAndTheRestExported)
{
    const auto recording = Record();
    // Half of the last sample's payload is missing.
    const auto samples = ReadRecordedSamples(recording.TrackFile("Camera"));
    CutShort(recording.TrackFile("Camera"), samples.back().payload.size() / 2);
    const ExportRun run = cli_.Export(TakeId(recording), R"("ExportCameraJSON": true, "ImageWidth": 64)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, IsEmpty());
    const auto camera = run.folder / "Camera";
    const auto frames = ReadJsonFrames(OneFileEndingWith(camera, ".json"));
    ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames - 1));
    EXPECT_EQ(frames.back().timeCodeId, 900000u + kFrames - 2);
    EXPECT_EQ(ReadAlembicCamera(OneFileEndingWith(camera, ".abc")).times.size(),
              static_cast<size_t>(kFrames - 1));
    const auto fbx = OneFileEndingWith(camera, "_Generic.fbx");
    EXPECT_EQ(ReadFbxContent(fbx).keySeconds.size(), static_cast<size_t>(kFrames - 1));
    EXPECT_EQ(SortedFileNames(run.folder / "LensDistortion").size(), static_cast<size_t>(kFrames - 1));
    CheckUsdaAtEnd(OneFileEndingWith(camera, ".usda"));
    CheckFbxAtEnd(fbx, true, {kRate, kFrames - 1, std::nullopt, CameraPositionsInCentimetres(frames)});
}

} // namespace
} // namespace zu::dlvo::endtoend
