// Many takes exported at once by separate ZuDelvoCli processes, each with its lens maps on TBB's workers,
// so that the machine is busier than the cores it has: every map of every take is written whole and an
// export that answers its folder has left nothing out.
#include "EndToEndFixture.h"
#include "OutputReaders.h"
#include "zu/testing/Recording.h"
#include "zu/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

constexpr int kProcesses = 8;
constexpr int kRounds = 3;
constexpr int kTakes = 2;
constexpr uint64_t kFrames = 10;
constexpr const char* kPreferences = R"("ExportCameraUSD": false, "ExportCameraAlembic": false,
    "ExportCameraFBX": false, "ExportCameraJSON": true, "ExportLensDistortionMapsEXR": true,
    "ExportLensUndistortionMapsEXR": true, "ImageWidth": 300, "FrustumOverscanMultiplier": 1.2)";

// One installation root per process, so that no two runs share preferences or logs; its recording holds
// several takes.
struct Installation
{
    zu::testing::TemporaryFolder root{"zu-stress"};
    zu::testing::SampleRecording recording;

    Installation()
    {
        recording = zu::testing::WriteSampleRecording(CliInstallation(root.Path()).Recordings(),
                                                      [](recwriter::RecordingOptions& options)
                                                      {
                                                          options.takeCount = kTakes;
                                                          options.framesPerTake = kFrames;
                                                      });
    }
};

std::vector<std::string> Expected(const std::string& suffix)
{
    std::vector<std::string> names;
    for (uint64_t frame = 1; frame <= kFrames; ++frame)
    {
        const std::string number = std::to_string(frame);
        names.push_back(std::string(4 - number.size(), '0') + number + suffix);
    }
    return names;
}

// The frame numbers and extensions of a folder's files ("0001.exr"), hidden files as they are.
std::vector<std::string> FrameFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> frames;
    for (const std::string& name : SortedFileNames(folder))
        frames.push_back(name.starts_with(".") ? name : name.substr(name.rfind('_') + 1));
    return frames;
}

void CheckMaps(const std::filesystem::path& folder, const char* track, std::pair<int, int> size)
{
    const auto files = SortedFileNames(folder / track);
    ASSERT_EQ(FrameFiles(folder / track), Expected(".exr")) << folder / track;
    for (const std::string& name : files)
    {
        const ExrMap map = ReadExrMap(folder / track / name);
        EXPECT_EQ(std::make_pair(map.width, map.height), size) << name;
    }
}

TEST(ParallelExportStressTest, EveryMapOfEveryTakeIsWrittenOrReported)
{
    std::vector<std::unique_ptr<Installation>> installations;
    for (int i = 0; i < kProcesses; ++i)
        installations.push_back(std::make_unique<Installation>());
    for (int round = 0; round < kRounds; ++round)
    {
        std::vector<ExportRun> runs(kProcesses);
        std::vector<std::thread> processes;
        for (int i = 0; i < kProcesses; ++i)
            processes.emplace_back(
                [&, i]
                {
                    const Installation& installation = *installations[static_cast<std::size_t>(i)];
                    const CliInstallation cli(installation.root.Path(), "exports-" + std::to_string(round));
                    const auto& take =
                        installation.recording.written.takes[static_cast<std::size_t>(round % kTakes)];
                    runs[static_cast<std::size_t>(i)] = cli.Export(take.id, kPreferences);
                });
        for (std::thread& process : processes)
            process.join();
        for (const ExportRun& run : runs)
        {
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_THAT(run.errors, IsEmpty());
            ASSERT_FALSE(run.folder.empty()) << run.err;
            CheckMaps(run.folder, "LensDistortion", {300, 200});
            CheckMaps(run.folder, "LensUndistortion", {360, 240});
            EXPECT_EQ(ReadJsonFrames(OneFileEndingWith(run.folder / "Camera", ".json")).size(), kFrames);
        }
    }
}

} // namespace
} // namespace zu::dlvo::endtoend
