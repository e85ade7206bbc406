// A take with a camera track holding a resent frame, a point-cloud track and a track of another kind,
// exported by ZuDelvoCli with the default preferences; every output read back.
#include "EndToEndFixture.h"
#include "ExternalReaders.h"
#include "OutputReaders.h"
#include "RecordingEdits.h"
#include "geometry/Camera.h"
#include "geometry/CameraArchives.h"
#include "srz/LoadArchive.h"

#include <gmock/gmock.h>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

utility::geometry::Camera CameraOf(const RecordedSample& sample)
{
    utility::geometry::Camera camera;
    srz::LoadArchive(std::span<const uint8_t>(sample.payload), camera);
    return camera;
}

// One recording and one export with the default preferences for the whole suite: the default lens maps
// are full size.
class TakeExportTest : public ::testing::Test
{
protected:
    static constexpr int kFrames = 10;
    static constexpr double kRate = 25.0;

    static void SetUpTestSuite()
    {
        shared_ = new Shared;
        shared_->recording = zu::testing::WriteSampleRecording(shared_->cli.Recordings(),
                                                               [](recwriter::RecordingOptions& options)
                                                               {
                                                                   options.framesPerTake = kFrames;
                                                                   options.frameRate = kRate;
                                                                   options.pointCloud = true;
                                                               });
        const auto cameraFile = shared_->recording.TrackFile("Camera");
        shared_->recorded = ReadRecordedSamples(cameraFile);
        // Frame 4 arrives a second time 15 ms late (well within the frame) with other camera values.
        DuplicateFrame(cameraFile, 4, 15);
        AddTrack(shared_->recording.written.takes.front().takeFile, cameraFile, "Audio");
        shared_->run = shared_->cli.Export(TakeId());
    }

    static void TearDownTestSuite()
    {
        delete shared_;
        shared_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_EQ(run_.exitCode, 0) << run_.err;
        ASSERT_FALSE(run_.folder.empty()) << run_.err;
    }

    static const std::string& TakeId() { return shared_->recording.written.takes.front().id; }
    // Further exports of the same recording, into outputs of their own.
    static ExportRun ExportElsewhere(const std::string& outputs, const std::string& preferences)
    {
        return CliInstallation(shared_->root.Path(), outputs).Export(TakeId(), preferences);
    }
    std::filesystem::path Camera() const { return run_.folder / "Camera"; }

    struct Shared
    {
        zu::testing::TemporaryFolder root{"zu-endtoend-take"};
        CliInstallation cli{root.Path()};
        zu::testing::SampleRecording recording;
        std::vector<RecordedSample> recorded;
        ExportRun run;
    };
    static inline Shared* shared_ = nullptr;
    const ExportRun& run_ = shared_->run;
    const std::vector<RecordedSample>& recorded_ = shared_->recorded;
    const zu::testing::SampleRecording& recording_ = shared_->recording;
};

TEST_F(TakeExportTest, ExportsTheCameraAndPointCloudTracksOnlyAndReportsNothing)
{
    EXPECT_THAT(run_.errors, IsEmpty());
    const auto camera = run_.log.find("INFO : DelvoAPI : Exporting Track Camera ...");
    const auto cloud = run_.log.find("INFO : DelvoAPI : Exporting Track PointCloud ...");
    ASSERT_NE(camera, std::string::npos) << run_.log;
    ASSERT_NE(cloud, std::string::npos) << run_.log;
    EXPECT_LT(camera, cloud);
    EXPECT_THAT(run_.log, Not(HasSubstr("Exporting Track Audio")));
    EXPECT_THAT(run_.log, HasSubstr("INFO : DelvoAPI : Retargeting Camera ..."));
    // The default preferences: USD, Alembic, generic FBX and both lens maps; no Nuke FBX, no JSON.
    // Both point-cloud outputs are off by default: the track is queried, nothing is written.
    EXPECT_THAT(SortedFileNames(run_.folder), ElementsAre("Camera", "LensDistortion", "LensUndistortion"));
    const auto names = SortedFileNames(Camera());
    ASSERT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
    EXPECT_THAT(names, Contains(EndsWith(".usda")));
    EXPECT_THAT(names, Contains(EndsWith(".abc")));
    EXPECT_THAT(names, Contains(EndsWith("_Generic.fbx")));
}

TEST_F(TakeExportTest, EveryCameraFileHoldsOneKeyPerFrameLabelledFromOne)
{
    const AlembicCamera alembic = ReadAlembicCamera(OneFileEndingWith(Camera(), ".abc"));
    ASSERT_EQ(alembic.times.size(), static_cast<size_t>(kFrames));
    const FbxContent fbx = ReadFbxContent(OneFileEndingWith(Camera(), "_Generic.fbx"));
    EXPECT_TRUE(fbx.binary);
    ASSERT_EQ(fbx.keySeconds.size(), static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i)
    {
        EXPECT_DOUBLE_EQ(alembic.times[i], (i + 1) / kRate) << i;
        EXPECT_NEAR(fbx.keySeconds[i], (i + 1) / kRate, 1e-9) << i;
    }
    const std::string usda = zu::testing::ReadWholeFile(OneFileEndingWith(Camera(), ".usda"));
    EXPECT_THAT(usda, HasSubstr("framesPerSecond = 25"));
    EXPECT_THAT(usda, HasSubstr("startTimeCode = 1"));
    EXPECT_THAT(usda, HasSubstr("endTimeCode = 10"));
    CheckUsdaAtEnd(OneFileEndingWith(Camera(), ".usda"));
    CheckFbxAtEnd(OneFileEndingWith(Camera(), "_Generic.fbx"), true, {kRate, kFrames, std::nullopt, {}});
}

TEST_F(TakeExportTest, TheResentFrameIsDroppedAndTheOnTimeOneKept)
{
    // The JSON track shows which sample was kept: switch it on for a second export of the same take.
    const ExportRun run = ExportElsewhere("json", "\"ExportCameraJSON\": true, \"ImageWidth\": 0");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto frames = ReadJsonFrames(OneFileEndingWith(run.folder / "Camera", ".json"));
    ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i)
    {
        EXPECT_EQ(frames[i].frameNumber, static_cast<uint64_t>(i + 1));
        EXPECT_EQ(frames[i].timeCodeId, 900000u + i);
        const auto recorded = CameraOf(recorded_[i]);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_DOUBLE_EQ(frames[i].translation[axis], recorded.transform.translation[axis])
                << "frame " << i;
    }
}

TEST_F(TakeExportTest, EveryFrameHasBothLensMapsAtTheDefaultSize)
{
    for (const char* folder : {"LensDistortion", "LensUndistortion"})
    {
        const auto names = SortedFileNames(run_.folder / folder);
        ASSERT_EQ(names.size(), static_cast<size_t>(kFrames)) << folder;
        for (int i = 0; i < kFrames; ++i)
        {
            char label[32]; // room for any int, so the formatting cannot cut
            std::snprintf(label, sizeof label, "_%04d.exr", i + 1);
            EXPECT_THAT(names[i], EndsWith(label));
        }
        // 1920 wide, the recorded 36 x 24 mm frustum's aspect; the undistortion map with the 1.2 overscan.
        const bool overscan = std::string(folder) == "LensUndistortion";
        const ExrMap map = ReadExrMap(run_.folder / folder / names.front());
        EXPECT_EQ(map.width, overscan ? 2304 : 1920) << folder;
        EXPECT_EQ(map.height, overscan ? 1536 : 1280) << folder;
        EXPECT_THAT(map.channels, ElementsAre("G", "R"));
    }
}

TEST_F(TakeExportTest, ThePointCloudGoesToPtsAndFbxWhenSwitchedOn)
{
    const ExportRun run =
        ExportElsewhere("clouds", R"("ExportPTSPointCloud": true, "ExportFBXPointCloud": true,
        "ExportCameraUSD": false, "ExportCameraAlembic": false, "ExportCameraFBX": false,
        "ExportLensDistortionMapsEXR": false, "ExportLensUndistortionMapsEXR": false)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, IsEmpty());
    EXPECT_THAT(SortedFileNames(run.folder), ElementsAre("PointCloud"));
    const auto cloud = run.folder / "PointCloud";
    ASSERT_EQ(SortedFileNames(cloud).size(), 2u) << ::testing::PrintToString(SortedFileNames(cloud));
    const int points = recording_.options.pointsPerCloud;
    const auto lines = ReadPtsLines(OneFileEndingWith(cloud, ".pts"));
    ASSERT_EQ(lines.size(), static_cast<size_t>(points + 1));
    EXPECT_EQ(lines.front(), std::to_string(points));
    const auto fbx = OneFileEndingWith(cloud, ".fbx");
    EXPECT_EQ(ReadFbxContent(fbx).models, points + 1);
    CheckFbxAtEnd(fbx, true, {std::nullopt, std::nullopt, points + 1, {}});
}

} // namespace
} // namespace zu::dlvo::endtoend
