// Takes whose samples do not cover what is asked: a range that holds no sample, and recordings damaged
// in their sample files (cut short, a stored size that cannot be, a payload that fails its digest, a camera
// that does not decode whole).
#include "EndToEndFixture.h"
#include "ExternalReaders.h"
#include "OutputReaders.h"
#include "RecordingEdits.h"
#include "geometry/CameraArchives.h"
#include "srz/LoadArchive.h"
#include "srz/SaveArchive.h"

#include <limits>
#include <span>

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

// The one take folder an export wrote below the output root; the answer names none when records came.
std::filesystem::path WrittenTakeFolder(const CliInstallation& cli)
{
    const auto sequence = cli.Outputs() / "Demo" / "SEQ010";
    const auto takes = SortedFileNames(sequence);
    EXPECT_EQ(takes.size(), 1u) << sequence;
    return takes.empty() ? std::filesystem::path() : sequence / takes.front();
}

TEST_F(EndToEndTest, ALastSampleCutShortIsLeftOutWithARecordAndTheRestExported)
{
    const auto recording = Record();
    const auto file = recording.TrackFile("Camera");
    // Half of the last sample's payload is missing.
    const auto samples = ReadRecordedSamples(file);
    CutShort(file, samples.back().payload.size() / 2);
    const ExportRun run = cli_.Export(TakeId(recording), R"("ExportCameraJSON": true, "ImageWidth": 64)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors,
                ElementsAre(ErrorRecord{8, "Export",
                                        "recording file \"" + file.string() + "\" is damaged at byte " +
                                            std::to_string(SampleOffsets(samples).back()) +
                                            ": 9 samples were read, the rest of the file is left out"}));
    const auto folder = WrittenTakeFolder(cli_);
    const auto camera = folder / "Camera";
    const auto frames = ReadJsonFrames(OneFileEndingWith(camera, ".json"));
    ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames - 1));
    EXPECT_EQ(frames.back().timeCodeId, 900000u + kFrames - 2);
    EXPECT_EQ(ReadAlembicCamera(OneFileEndingWith(camera, ".abc")).times.size(),
              static_cast<size_t>(kFrames - 1));
    const auto fbx = OneFileEndingWith(camera, "_Generic.fbx");
    EXPECT_EQ(ReadFbxContent(fbx).keySeconds.size(), static_cast<size_t>(kFrames - 1));
    EXPECT_EQ(SortedFileNames(folder / "LensDistortion").size(), static_cast<size_t>(kFrames - 1));
    CheckUsdaAtEnd(OneFileEndingWith(camera, ".usda"));
    CheckFbxAtEnd(fbx, true, {kRate, kFrames - 1, std::nullopt, CameraPositionsInCentimetres(frames)});
}

std::vector<uint8_t> Int64Bytes(int64_t value)
{
    std::vector<uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    return bytes;
}

std::string DamagedAt(const std::filesystem::path& file, int64_t offset, int samplesRead)
{
    return "recording file \"" + file.string() + "\" is damaged at byte " + std::to_string(offset) + ": " +
           std::to_string(samplesRead) + " samples were read, the rest of the file is left out";
}

// One damage done to the camera track of a ten-frame take; the record the export must give for it.
struct Damage
{
    const char* name;
    std::string (*apply)(const std::filesystem::path& file);
    int framesLeft;
    // Whether the WARNING of a walk that stops short belongs to it.
    bool walkStops;
};

std::string CutInsideTheFifthSample(const std::filesystem::path& file)
{
    const auto samples = ReadRecordedSamples(file);
    const int64_t fifth = SampleOffsets(samples)[4];
    std::filesystem::resize_file(file,
                                 static_cast<std::uintmax_t>(fifth) + 1024 + samples[4].payload.size() / 2);
    return DamagedAt(file, fifth, 4);
}

template <int64_t kStoredSize>
std::string ThirdSampleStoresSize(const std::filesystem::path& file)
{
    const int64_t third = SampleOffsets(ReadRecordedSamples(file))[2];
    OverwriteBytes(file, third + 8, Int64Bytes(kStoredSize));
    return DamagedAt(file, third, 2);
}

std::string LastPayloadZeroed(const std::filesystem::path& file)
{
    const auto samples = ReadRecordedSamples(file);
    const int64_t last = SampleOffsets(samples).back();
    OverwriteBytes(file, last + 1024, std::vector<uint8_t>(samples.back().payload.size(), 0));
    return "the payload of the sample at byte " + std::to_string(last) + " of recording file \"" +
           file.string() + "\" does not match its stored SHA-512 digest and is left out";
}

// The text archive stores the NaN as "nan", which it cannot read back: the load stops inside the lens
// block and leaves zeros after it.
std::string NanInTheFifthLensBlock(const std::filesystem::path& file)
{
    auto samples = ReadRecordedSamples(file);
    utility::geometry::Camera camera;
    EXPECT_TRUE(srz::LoadArchive(std::span<const uint8_t>(samples[4].payload), camera));
    camera.modelParams.parameters[4] = std::numeric_limits<double>::quiet_NaN();
    samples[4].payload.clear();
    srz::SaveArchive(samples[4].payload, camera);
    RewriteTrack(file, samples);
    return "camera sample at 10:00:00:04 could not be deserialized and is left out";
}

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

class DamagedRecordingTest : public EndToEndTest, public WithParamInterface<Damage>
{
};

// Each damage leaves frames out; the export says so with one record and writes no camera it could not read.
TEST_P(DamagedRecordingTest, TheExportNamesWhatItLeftOut)
{
    const auto recording = Record();
    const auto file = recording.TrackFile("Camera");
    const std::string record = GetParam().apply(file);
    const ExportRun run = cli_.Export(TakeId(recording), R"("ExportCameraJSON": true, "ImageWidth": 64,
        "ExportLensUndistortionMapsEXR": false)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, ElementsAre(ErrorRecord{8, "Export", record}));
    const auto folder = WrittenTakeFolder(cli_);
    const auto frames = ReadJsonFrames(OneFileEndingWith(folder / "Camera", ".json"));
    EXPECT_EQ(frames.size(), static_cast<size_t>(GetParam().framesLeft));
    for (const auto& frame : frames)
        EXPECT_GT(frame.sensorSize[0], 1.0) << frame.frameNumber;
    EXPECT_EQ(SortedFileNames(folder / "LensDistortion").size(), static_cast<size_t>(GetParam().framesLeft));
    if (GetParam().walkStops)
    {
        EXPECT_THAT(run.out + run.log, HasSubstr("WARNING : DelvoAPI : The " + record + "."));
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedRecordingTest,
                         Values(Damage{"CutInsideTheFifthSample", CutInsideTheFifthSample, 4, true},
                                Damage{"StoredSizeTwoToThe62", ThirdSampleStoresSize<int64_t{1} << 62>, 2,
                                       true},
                                Damage{"StoredSizeMinusOne", ThirdSampleStoresSize<-1>, 2, true},
                                Damage{"LastPayloadZeroed", LastPayloadZeroed, 9, false},
                                Damage{"NanInTheFifthLensBlock", NanInTheFifthLensBlock, 9, false}),
                         [](const TestParamInfo<Damage>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zu::dlvo::endtoend
