// Samples whose user header (arrival time, frequency, timecode: the text archive before the payload) was
// changed by one byte. The stored digest covers the payload only, so nothing else tells of the change: a
// header that no longer decodes, or whose time now leaves the exported range between kept samples, loses its
// sample with one record naming the file, the byte and the sample; a header that still reads the same
// changes nothing. Either way no value written for the other samples changes.
#include "EndToEndFixture.h"
#include "OutputReaders.h"
#include "RecordingEdits.h"
#include "io/SampleLayout.h"
#include "zu/testing/Files.h"

#include <map>

#include <gmock/gmock.h>

namespace zu::dlvo::endtoend
{
namespace
{
using namespace ::testing;

// Every format a camera or point-cloud track is written in, but the lens maps, which the lost camera samples
// take out as well and the other tests count.
constexpr const char* kEveryTrackOutput = R"("ExportCameraJSON": true, "ExportCameraFBXNuke": true,
    "ExportPTSPointCloud": true, "ExportFBXPointCloud": true, "ExportLensUndistortionMapsEXR": false,
    "ExportLensDistortionMapsEXR": false)";

enum class Outcome
{
    // The header no longer decodes: the sample has no known time.
    kUndecodable,
    // The header decodes, but its time leaves the exported range while its neighbours' do not.
    kOutOfPlace,
    // The header reads other times, which the walk doubts, but the exported range still holds the sample.
    kDoubted,
    // The header reads the same values.
    kUnchanged,
};

// One byte written into the user header's text, at a column of one of its lines. The writer's text: line 0
// "22 serialization::archive 19 0 0", the arrival time (line 2) and frequency (line 4) as base64, the
// auxiliary integer (line 5) and value (line 7), the timecode's numbers "0 0 10 0 0 4 0 0 0" (line 8), then
// zeros. A line of -1 counts the column from the start of the user data.
struct HeaderByteChange
{
    const char* name;
    int line;
    std::size_t column;
    char byte;
    Outcome camera;
    Outcome pointCloud;
};

std::size_t OffsetInUserData(const std::string& text, const HeaderByteChange& change)
{
    std::size_t offset = 0;
    for (int line = 0; line < change.line; ++line)
        offset = text.find('\n', offset) + 1;
    return offset + change.column;
}

// The files of the exported take folder (relative path to content), but the Alembic files, which hold their
// write date.
std::map<std::string, std::string> WrittenFiles(const std::filesystem::path& outputs)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(outputs))
        if (entry.is_regular_file() && entry.path().extension() != ".abc")
            files[std::filesystem::relative(entry.path(), outputs).string()] =
                zu::testing::ReadWholeFile(entry.path());
    return files;
}

std::string UndecodableRecord(const std::filesystem::path& file, std::size_t index, int64_t offset)
{
    return "the user header of sample " + std::to_string(index + 1) + " at byte " + std::to_string(offset) +
           " of recording file \"" + file.string() +
           "\" cannot be decoded (its arrival time, frequency and timecode are unknown) and the sample is "
           "left out";
}

std::string OutOfPlaceRecord(const std::filesystem::path& file, std::size_t index, int64_t offset,
                             const UserHeader& header)
{
    char timecode[32] = {};
    header.timecode.ToString(false, true, timecode);
    return "the user header of sample " + std::to_string(index + 1) + " at byte " + std::to_string(offset) +
           " of recording file \"" + file.string() +
           "\" gives a time outside the exported range (arrival time " + std::to_string(header.arrivalTime) +
           " ms, timecode " + timecode +
           ") although the samples before and after it lie inside: the header may be damaged and the sample "
           "is "
           "left out";
}

constexpr const char* kDoubtedTime = "ms outside those of the samples around it";

class DamagedUserHeaderTest : public EndToEndTest
{
protected:
    // Ten point clouds beside the ten camera samples.
    zu::testing::SampleRecording RecordBothTracks()
    {
        return zu::testing::WriteSampleRecording(cli_.Recordings(),
                                                 [&](recwriter::RecordingOptions& options)
                                                 {
                                                     options.framesPerTake = kFrames;
                                                     options.frameRate = kRate;
                                                     options.pointCloud = true;
                                                     options.pointCloudRate = kRate;
                                                 });
    }

    // Exports the take, checks that it answered a folder, and returns what it wrote; the outputs are
    // cleared for the next export.
    std::map<std::string, std::string> ExportWithoutRecords(const std::string& takeId)
    {
        const ExportRun run = cli_.Export(takeId, kEveryTrackOutput);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.errors, IsEmpty());
        EXPECT_FALSE(run.folder.empty());
        auto files = WrittenFiles(cli_.Outputs());
        std::filesystem::remove_all(cli_.Outputs());
        return files;
    }
};

void PrintTo(const HeaderByteChange& change, std::ostream* out)
{
    *out << change.name;
}

struct DamagedSample
{
    const char* track;
    std::size_t index;
};

void PrintTo(const DamagedSample& sample, std::ostream* out)
{
    *out << sample.track << " sample " << sample.index + 1;
}

class HeaderByteChangeTest : public DamagedUserHeaderTest,
                             public WithParamInterface<std::tuple<HeaderByteChange, DamagedSample>>
{
};

// What the change does to the sample is fixed by the table (a point cloud's range is one of arrival times,
// so a changed timecode only makes the walk doubt it); the export must say so for a lost sample, and
// write for every other sample what it writes without the lost one (or, for a header that reads the same,
// what it writes for the undamaged take).
TEST_P(HeaderByteChangeTest, ALostSampleHasOneRecordAndTheOthersAreWrittenAsBefore)
{
    const auto& [change, damaged] = GetParam();
    const Outcome outcome = std::string(damaged.track) == "Camera" ? change.camera : change.pointCloud;
    const auto recording = RecordBothTracks();
    const auto file = recording.TrackFile(damaged.track);
    const std::string original = zu::testing::ReadWholeFile(file);
    auto samples = ReadRecordedSamples(file);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(kFrames));
    const int64_t offset = SampleOffsets(samples)[damaged.index];

    // The reference: the take without the sample, or the take itself when nothing is lost.
    if (outcome == Outcome::kUndecodable || outcome == Outcome::kOutOfPlace)
    {
        samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(damaged.index));
        RewriteTrack(file, samples);
    }
    const auto expected = ExportWithoutRecords(TakeId(recording));
    ASSERT_FALSE(expected.empty());

    zu::testing::WriteWholeFile(file, original);
    const std::string text(original.data() + offset + io::kUserDataOffset);
    OverwriteBytes(file, offset + io::kUserDataOffset + static_cast<int64_t>(OffsetInUserData(text, change)),
                   {static_cast<uint8_t>(change.byte)});
    const ExportRun run = cli_.Export(TakeId(recording), kEveryTrackOutput);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    switch (outcome)
    {
    case Outcome::kUndecodable:
        EXPECT_THAT(run.errors,
                    ElementsAre(ErrorRecord{8, "Export", UndecodableRecord(file, damaged.index, offset)}));
        break;
    case Outcome::kOutOfPlace:
        EXPECT_THAT(run.errors, ElementsAre(ErrorRecord{
                                    8, "Export",
                                    OutOfPlaceRecord(file, damaged.index, offset,
                                                     ReadRecordedSamples(file)[damaged.index].userHeader)}));
        EXPECT_THAT(run.out + run.log, HasSubstr(kDoubtedTime));
        break;
    case Outcome::kDoubted:
        EXPECT_THAT(run.errors, IsEmpty());
        EXPECT_THAT(run.out + run.log, HasSubstr(kDoubtedTime));
        break;
    case Outcome::kUnchanged:
        EXPECT_THAT(run.errors, IsEmpty());
        EXPECT_THAT(run.out + run.log, Not(HasSubstr(kDoubtedTime)));
        break;
    }
    EXPECT_EQ(WrittenFiles(cli_.Outputs()), expected);
}

constexpr Outcome kUndecodable = Outcome::kUndecodable;
constexpr Outcome kOutOfPlace = Outcome::kOutOfPlace;
constexpr Outcome kDoubted = Outcome::kDoubted;
constexpr Outcome kUnchanged = Outcome::kUnchanged;

INSTANTIATE_TEST_SUITE_P(
    Changes, HeaderByteChangeTest,
    Combine(Values(HeaderByteChange{"SignatureLength22To32", 0, 0, '3', kUndecodable, kUndecodable},
                   HeaderByteChange{"SignatureLetter", 0, 3, 'S', kUndecodable, kUndecodable},
                   HeaderByteChange{"ArchiveVersion19To99", 0, 26, '9', kUndecodable, kUndecodable},
                   HeaderByteChange{"ArrivalNotBase64", 2, 3, '!', kUndecodable, kUndecodable},
                   HeaderByteChange{"AuxiliaryNotANumber", 5, 1, 'x', kUndecodable, kUndecodable},
                   HeaderByteChange{"TimecodeHoursNotANumber", 8, 4, 'x', kUndecodable, kUndecodable},
                   HeaderByteChange{"TimecodeCutByAZero", 8, 3, '\0', kUndecodable, kUndecodable},
                   HeaderByteChange{"ArrivalBase64Letter", 2, 5, 'Q', kOutOfPlace, kOutOfPlace},
                   HeaderByteChange{"TimecodeHours10To19", 8, 5, '9', kOutOfPlace, kDoubted},
                   HeaderByteChange{"BlankBecomesTab", 8, 1, '\t', kUnchanged, kUnchanged},
                   HeaderByteChange{"ZeroFillWritten", -1, 900, 'x', kUnchanged, kUnchanged}),
            Values(DamagedSample{"Camera", 4}, DamagedSample{"PointCloud", 4})),
    [](const TestParamInfo<std::tuple<HeaderByteChange, DamagedSample>>& info)
    { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).track; });

// Several losses in one file come in file order, each once, before the record of a damaged end: a first
// sample without a readable header, one whose arrival time leaves the range, one more unreadable, and the
// last cut short.
TEST_F(DamagedUserHeaderTest, RecordsOfOneFileComeInFileOrderOncePerSample)
{
    const auto recording = RecordBothTracks();
    const auto file = recording.TrackFile("Camera");
    const auto samples = ReadRecordedSamples(file);
    const auto offsets = SampleOffsets(samples);
    OverwriteBytes(file, offsets[0] + io::kUserDataOffset, {'3'});
    OverwriteBytes(file, offsets[3] + io::kUserDataOffset + 39, {'Q'});
    OverwriteBytes(file, offsets[6] + io::kUserDataOffset + 3, {'S'});
    const UserHeader outOfPlace = ReadRecordedSamples(file)[3].userHeader;
    CutShort(file, samples.back().payload.size() / 2);

    const ExportRun run = cli_.Export(TakeId(recording), kEveryTrackOutput);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors,
                ElementsAre(ErrorRecord{8, "Export", UndecodableRecord(file, 0, offsets[0])},
                            ErrorRecord{8, "Export", OutOfPlaceRecord(file, 3, offsets[3], outOfPlace)},
                            ErrorRecord{8, "Export", UndecodableRecord(file, 6, offsets[6])},
                            ErrorRecord{8, "Export",
                                        "recording file \"" + file.string() + "\" is damaged at byte " +
                                            std::to_string(offsets.back()) +
                                            ": 9 samples were read, the rest of the file is left out"}));
    const auto sequence = cli_.Outputs() / "Demo" / "SEQ010";
    const auto takes = SortedFileNames(sequence);
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(ReadJsonFrames(OneFileEndingWith(sequence / takes.front() / "Camera", ".json")).size(), 6u);
}

// The last point cloud holds what the point-cloud file gives; when its header cannot be read, the file holds
// the cloud before it, and the export says why.
TEST_F(DamagedUserHeaderTest, AnUnreadableLastPointCloudIsReported)
{
    const auto recording = RecordBothTracks();
    const auto file = recording.TrackFile("PointCloud");
    const auto offsets = SampleOffsets(ReadRecordedSamples(file));
    OverwriteBytes(file, offsets.back() + io::kUserDataOffset, {'3'});
    const ExportRun run = cli_.Export(TakeId(recording), kEveryTrackOutput);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors,
                ElementsAre(ErrorRecord{8, "Export", UndecodableRecord(file, kFrames - 1, offsets.back())}));
}

// A track that no output is written for is not read: its damage loses nothing and fails no export.
TEST_F(DamagedUserHeaderTest, AnUnexportedPointCloudTrackIsNotRead)
{
    const auto recording = RecordBothTracks();
    const auto file = recording.TrackFile("PointCloud");
    OverwriteBytes(file, SampleOffsets(ReadRecordedSamples(file))[4] + io::kUserDataOffset, {'3'});
    const ExportRun run = cli_.Export(TakeId(recording), R"("ExportLensUndistortionMapsEXR": false,
        "ExportLensDistortionMapsEXR": false)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.errors, IsEmpty());
    EXPECT_FALSE(run.folder.empty());
}

} // namespace
} // namespace zu::dlvo::endtoend
