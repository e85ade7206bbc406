// More records than an export's answer keeps (twenty), through ZuDelvoCli: the answer still tells of every
// sample the export left out, ahead of the failures that came after, and counts those it cannot show.
#include "EndToEndFixture.h"
#include "OutputReaders.h"
#include "RecordingEdits.h"
#include "geometry/CameraArchives.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"

#include <gmock/gmock.h>

#include <limits>
#include <span>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

constexpr std::size_t kAnswerRecords = 20;
constexpr int kLongTakeFrames = 40;

class RecordLimitTest : public EndToEndTest
{
protected:
    zu::testing::SampleRecording RecordLongTake()
    {
        return zu::testing::WriteSampleRecording(cli_.Recordings(), [](recwriter::RecordingOptions& options)
                                                 { options.framesPerTake = kLongTakeFrames; });
    }
};

// The file cut inside its thirty-first sample: thirty samples are read, ten lost. With a 1 MiB file-size
// limit every 640-wide lens map (about 1.5 MB) fails to be written, sixty failures after that record.
TEST_F(RecordLimitTest, ADamagedFileIsToldAheadOfSixtyFailedMapWrites)
{
    const auto recording = RecordLongTake();
    const auto file = recording.TrackFile("Camera");
    const int64_t damagedAt = SampleOffsets(ReadRecordedSamples(file))[30];
    std::filesystem::resize_file(file, std::filesystem::file_size(file) * 3 / 4 + 100);
    cli_.SetLauncher({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 2048 && exec \"$0\" \"$@\""});
    const ExportRun run = cli_.Export(TakeId(recording), R"("ImageWidth": 640)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.errors.size(), kAnswerRecords) << run.err;
    EXPECT_EQ(run.errors.front(),
              (ErrorRecord{8, "Export",
                           "recording file \"" + file.string() + "\" is damaged at byte " +
                               std::to_string(damagedAt) +
                               ": 30 samples were read, the rest of the file is left out"}));
    const auto mapFailure = AllOf(Field(&ErrorRecord::value, -1), Field(&ErrorRecord::category, "Default"),
                                  Field(&ErrorRecord::message, StartsWith("Failed to write pixel data")),
                                  Field(&ErrorRecord::message, EndsWith("File too large.")));
    EXPECT_THAT(std::vector<ErrorRecord>(run.errors.begin() + 1, run.errors.end()), Each(mapFailure));
    // The log keeps every failure the answer had to leave out.
    std::size_t logged = 0;
    for (std::size_t at = run.log.find("Failed to write pixel data"); at != std::string::npos;
         at = run.log.find("Failed to write pixel data", at + 1))
        ++logged;
    EXPECT_EQ(logged, 60u);
}

// A lens parameter stored as NaN, which the text archive cannot read back: the camera does not decode
// whole and is left out with a record naming its timecode.
std::string SpoilLensBlock(RecordedSample& sample, int frame)
{
    utility::geometry::Camera camera;
    EXPECT_TRUE(srz::LoadArchive(std::span<const uint8_t>(sample.payload), camera));
    camera.modelParams.parameters[4] = std::numeric_limits<double>::quiet_NaN();
    sample.payload.clear();
    srz::SaveArchive(sample.payload, camera);
    const std::string frames = (frame < 10 ? "0" : "") + std::to_string(frame);
    return "camera sample at 10:00:00:" + frames + " could not be deserialized and is left out";
}

TEST_F(RecordLimitTest, UndecodableSamplesBeyondTheLimitAreCounted)
{
    const auto recording = RecordLongTake();
    const auto file = recording.TrackFile("Camera");
    auto samples = ReadRecordedSamples(file);
    std::vector<ErrorRecord> lost;
    for (int frame = 0; frame < 25; ++frame)
        lost.push_back({8, "Export", SpoilLensBlock(samples[static_cast<std::size_t>(frame)], frame)});
    RewriteTrack(file, samples);
    const ExportRun run = cli_.Export(TakeId(recording), R"("ExportCameraJSON": true, "ImageWidth": 64)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Twenty-five records: the nineteen newest, and one that counts the six oldest.
    std::vector<ErrorRecord> expected = {
        {8, "Export", "6 more records of lost samples were left out of this list; the log holds them all"}};
    expected.insert(expected.end(), lost.begin() + 6, lost.end());
    EXPECT_EQ(run.errors, expected);
    for (const ErrorRecord& record : lost)
        EXPECT_THAT(run.log, HasSubstr(record.message));
    const auto sequence = cli_.Outputs() / "Demo" / "SEQ010";
    const auto takes = SortedFileNames(sequence);
    ASSERT_EQ(takes.size(), 1u);
    const auto frames = ReadJsonFrames(OneFileEndingWith(sequence / takes.front() / "Camera", ".json"));
    EXPECT_EQ(frames.size(), static_cast<std::size_t>(kLongTakeFrames - 25));
}

} // namespace
} // namespace zu::dlvo::endtoend
