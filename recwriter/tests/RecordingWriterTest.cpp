/*
 * Checks the writer end to end on one small recording, read back through the core's readers. The
 * recording has two takes of 30 frames and a point-cloud track. The tests cover the file layout,
 * the fields of each take, the timing of each sample, the header digests, the camera payloads, how
 * smoothly the camera moves and the point-cloud JSON. A last test checks that equal options give
 * equal bytes. The local helpers read what RecordingReadBack.h reads, and they also keep the 64
 * header bytes that hold each sample's digest.
 */
#include "RecordingWriter.h"
#include "geometry/CameraArchives.h"
#include "io/StreamCache.h"
#include "io/UserHeader.h"
#include "srz/LoadArchive.h"
#include "take/ReadTake.h"
#include "utility/HashBuilder.h"
#include "utility/Uuid.h"
#include "zu/testing/LogCapture.h"
#include "zu/testing/TemporaryFolder.h"
#include "json/JsonReading.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zu::recwriter
{
namespace
{

// Reads the file in binary mode, so byte comparisons and JSON parsing see the file exactly as
// written.
std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

dlvo::take::Take LoadTake(const std::filesystem::path& file)
{
    auto compound = utility::ReadJsonObject(ReadWhole(file));
    const auto value = containers::MakeCompoundValue(std::move(compound));
    return dlvo::take::ReadTake(value.get(), dlvo::take::Take());
}

struct Sample
{
    dlvo::UserHeader userHeader;
    std::vector<uint8_t> payload;
    std::vector<uint8_t> digest;
};

// Header bytes 16 to 80 are taken as the digest. The digest test compares them with a HashBuilder
// hash of the payload.
std::vector<Sample> ReadSamples(const std::filesystem::path& file)
{
    const auto source = io::GetInputStream(file.string());
    std::vector<Sample> samples;
    for (auto it = source->begin(); it != source->end(); ++it)
    {
        io::SampleHandle handle = it.MakeHandle();
        const auto [size, data] = handle.GetData();
        samples.push_back({dlvo::UserHeader::Decode(handle.GetUserData()),
                           {data, data + size},
                           {handle.GetHeader() + 16, handle.GetHeader() + 80}});
    }
    return samples;
}

// gtest builds a new fixture for each test, so every test gets a fresh folder and a freshly
// written recording. All other options keep their defaults, which the tests rely on: project
// "Demo", session 1234, media id 2, 25 fps and lens type 12.
class TinyRecording : public ::testing::Test
{
protected:
    TinyRecording()
    {
        options_.root = folder_.Path();
        options_.takeCount = 2;
        options_.framesPerTake = 30;
        options_.pointCloud = true;
        options_.pointsPerCloud = 5;
        recording_ = WriteRecording(options_);
    }

    zu::testing::TemporaryFolder folder_;
    RecordingOptions options_;
    WrittenRecording recording_;
};

// Each take has 30 camera samples and 2 point clouds. At the default 1 Hz the clouds fall at 0 ms
// and 1000 ms, both inside a take that lasts 29 × 40 = 1160 ms.
TEST_F(TinyRecording, LaysOutTakeAndSampleFilesAsTheRecorderDoes)
{
    ASSERT_EQ(recording_.takes.size(), 2u);
    for (const WrittenTake& take : recording_.takes)
    {
        EXPECT_TRUE(utility::IsValidUuid(take.id));
        EXPECT_EQ(take.takeFile, folder_.Path() / "Demo" / "1234" / "Take" / (take.id + ".json"));
        EXPECT_TRUE(std::filesystem::is_regular_file(take.takeFile));
        EXPECT_EQ(take.cameraSamples, 30u);
        EXPECT_EQ(take.pointClouds, 2u);
    }
    EXPECT_NE(recording_.takes[0].id, recording_.takes[1].id);
    // There is only one sample file per track, not one per take. Both takes append to the same
    // Camera.herd and PointCloud.herd.
    EXPECT_EQ(recording_.sampleFiles, (std::vector<std::filesystem::path>{
                                          folder_.Path() / "Demo/1234/ZuviCamera_1/2/Camera.herd",
                                          folder_.Path() / "Demo/1234/ZuviCamera_1/2/PointCloud.herd"}));
}

TEST_F(TinyRecording, TakeFilesDecodeIntoTheirTakes)
{
    // The capture must stay empty while the take is decoded: a field the reader could not read
    // would show up as a log record.
    zu::testing::LogCapture logs;
    const dlvo::take::Take take = LoadTake(recording_.takes[0].takeFile);
    EXPECT_TRUE(logs.Records().empty());
    EXPECT_EQ(std::string(take.GetId()), recording_.takes[0].id);
    EXPECT_EQ(take.GetState(), 1);
    EXPECT_EQ(std::string(take.GetProject()), "Demo");
    EXPECT_EQ(take.GetSessionId(), 1234);
    EXPECT_EQ(take.GetFrameRate(), 25.0);
    EXPECT_EQ(take.GetFrameMode(), 0);
    EXPECT_EQ(take.GetMasterTimePointRangeRecorded()->GetStart()->GetMillisecondsSinceEpoch(), 1709622489045);
    // The recorded range ends on the arrival of the last frame, 29 frame periods of 40 ms after
    // the first, not one period later.
    EXPECT_EQ(take.GetMasterTimePointRangeRecorded()->GetEnd()->GetMillisecondsSinceEpoch(),
              1709622489045 + 29 * 40);
    EXPECT_EQ(take.GetMasterTimecodeRangeRecorded()->GetStart()->GetHours(), 10);
    // 10:00:00:00 plus 29 frames at 25 fps is 10:00:01:04 (29 = 25 + 4).
    EXPECT_EQ(take.GetMasterTimecodeRangeRecorded()->GetEnd()->GetSeconds(), 1u);
    EXPECT_EQ(take.GetMasterTimecodeRangeRecorded()->GetEnd()->GetFrames(), 4);
    ASSERT_EQ(take.GetMediaSourceCount(), 1u);
    const dlvo::take::MediaSource& source = *take.GetMediaSource(0);
    EXPECT_EQ(std::string(source.GetType()), "ZuviCamera");
    EXPECT_EQ(source.GetId(), 2);
    EXPECT_EQ(source.GetTracks(), (std::vector<std::string>{"Camera", "PointCloud"}));
    EXPECT_EQ(source.GetMetadata()->GetCount(), 2u);
    // Take numbers follow the order of the takes: 1, then 2.
    EXPECT_EQ(take.GetSlate()->GetTakeNumber(), 1);
    EXPECT_EQ(LoadTake(recording_.takes[1].takeFile).GetSlate()->GetTakeNumber(), 2);
}

TEST_F(TinyRecording, SamplesCarryConsistentTimesAndDecodableCameras)
{
    const std::vector<Sample> samples = ReadSamples(recording_.sampleFiles[0]);
    // The 60 samples are 30 from each take, in take order, so take t's frame i is at index t × 30
    // + i.
    ASSERT_EQ(samples.size(), 60u);
    zu::testing::LogCapture logs;
    for (std::size_t t = 0; t < 2; ++t)
    {
        const dlvo::take::Take take = LoadTake(recording_.takes[t].takeFile);
        for (std::size_t i = 0; i < 30; ++i)
        {
            const Sample& sample = samples[t * 30 + i];
            const dlvo::UserHeader& header = sample.userHeader;
            EXPECT_EQ(header.frequency.GetValue(), 25.0);
            EXPECT_EQ(header.auxiliaryInteger, -1);
            EXPECT_TRUE(take.GetMasterTimecodeRangeRecorded()->Contains(header.timecode));
            EXPECT_TRUE(take.GetMasterTimecodeRangeAvailable()->Contains(header.timecode));
            const time::TimePoint arrival(header.arrivalTime);
            EXPECT_TRUE(take.GetMasterTimePointRangeRecorded()->Contains(arrival));
            // Arrivals move forward exactly 40 ms per frame and timecodes one frame per sample,
            // both counted from the recorded start.
            EXPECT_EQ(header.arrivalTime,
                      take.GetMasterTimePointRangeRecorded()->GetStart()->GetMillisecondsSinceEpoch() +
                          static_cast<int64_t>(i) * 40);
            EXPECT_EQ(header.timecode.ToFrameCount(25.0),
                      take.GetMasterTimecodeRangeRecorded()->GetStart()->ToFrameCount(25.0) + i);

            utility::HashBuilder hash;
            hash.Add(sample.payload.data(), sample.payload.size());
            const auto digest = hash.GetHash();
            // Only a digest that covers the whole payload matches the hash of that payload.
            EXPECT_EQ(sample.digest, std::vector<uint8_t>(digest.begin(), digest.end()));

            utility::geometry::Camera camera;
            ASSERT_TRUE(srz::LoadArchive(std::span<const uint8_t>(sample.payload), camera));
            EXPECT_FALSE(camera == utility::geometry::Camera{});
            EXPECT_GT(camera.modelParams.parameters[0], 0.0);
            // Type 12 and a 36 mm sensor width are what the writer gives by default.
            EXPECT_EQ(camera.modelParams.distortionType, 12);
            EXPECT_EQ(camera.optical.sensorSizeInMM[0], 36.0);
        }
    }
    EXPECT_TRUE(logs.Records().empty());
}

// Only the first take is checked. Between frames no axis of the translation moves 0.05 or more and
// the zoom moves less than 0.2. The x translation must still change on every frame, so a camera
// that never moves fails.
TEST_F(TinyRecording, CamerasMoveSmoothly)
{
    const std::vector<Sample> samples = ReadSamples(recording_.sampleFiles[0]);
    utility::geometry::Camera previous;
    srz::LoadArchive(std::span<const uint8_t>(samples[0].payload), previous);
    for (std::size_t i = 1; i < 30; ++i)
    {
        utility::geometry::Camera camera;
        srz::LoadArchive(std::span<const uint8_t>(samples[i].payload), camera);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_LT(std::abs(camera.transform.translation[axis] - previous.transform.translation[axis]),
                      0.05);
        }
        EXPECT_LT(std::abs(camera.lensEncoder.zoom.mappedValue - previous.lensEncoder.zoom.mappedValue), 0.2);
        EXPECT_NE(camera.transform.translation[0], previous.transform.translation[0]);
        previous = camera;
    }
}

TEST_F(TinyRecording, PointCloudsAreJsonArraysOfPoints)
{
    const std::vector<Sample> clouds = ReadSamples(recording_.sampleFiles[1]);
    // Four clouds in all: two per take, in one file.
    ASSERT_EQ(clouds.size(), 4u);
    // The second cloud arrives 1000 ms after the first take's start, one period at the default
    // rate of 1 Hz.
    EXPECT_EQ(clouds[1].userHeader.arrivalTime, 1709622489045 + 1000);
    rapidjson::Document document;
    // The payload is JSON text without a terminator, so its length is passed to Parse explicitly.
    document.Parse(reinterpret_cast<const char*>(clouds[0].payload.data()), clouds[0].payload.size());
    ASSERT_TRUE(document.IsArray());
    ASSERT_EQ(document.Size(), 5u);
    for (const char* key : {"id", "level", "x", "y", "z"})
    {
        EXPECT_TRUE(document[0].HasMember(key)) << key;
    }
}

// The two recordings differ only in their root folder. Equal take ids, sample bytes and take-file
// bytes show that ids and motion depend only on the options, seed included. No point-cloud track
// is asked for, so sampleBytes must equal the size of the single camera file.
TEST(RecordingWriter, TheSameOptionsWriteTheSameBytes)
{
    zu::testing::TemporaryFolder first;
    zu::testing::TemporaryFolder second;
    RecordingOptions options;
    options.framesPerTake = 5;
    options.root = first.Path();
    const WrittenRecording a = WriteRecording(options);
    options.root = second.Path();
    const WrittenRecording b = WriteRecording(options);
    EXPECT_EQ(a.takes[0].id, b.takes[0].id);
    EXPECT_EQ(ReadWhole(a.sampleFiles[0]), ReadWhole(b.sampleFiles[0]));
    EXPECT_EQ(ReadWhole(a.takes[0].takeFile), ReadWhole(b.takes[0].takeFile));
    EXPECT_EQ(a.sampleBytes, std::filesystem::file_size(a.sampleFiles[0]));
}

} // namespace
} // namespace zu::recwriter
