/*
 * Turns options into files on disk. WriteRecording validates the options, opens the Camera track
 * file (and the PointCloud one when asked) and then plans each take in turn from one seeded
 * generator. For each take it writes the take file and appends its samples to the shared track
 * writers. Camera payloads are serialized samples from a rig seeded per take. Their user headers
 * come from the take's timeline, so arrival, rate and timecode stay consistent.
 */
#include "RecordingWriter.h"

#include "CameraRig.h"
#include "HerdFileWriter.h"
#include "PointCloudPayload.h"
#include "TakeFileWriter.h"
#include "TakePlan.h"
#include "geometry/CameraArchives.h"
#include "srz/SaveArchive.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>

namespace zu::recwriter
{

namespace
{

dlvo::UserHeader SampleUserHeader(const SampleTimeline& timeline, uint64_t index)
{
    dlvo::UserHeader userHeader;
    userHeader.arrivalTime = timeline.ArrivalAt(index);
    userHeader.frequency = time::FrameRate(timeline.GetSampleRate());
    userHeader.timecode = timeline.TimecodeAt(index);
    return userHeader;
}

// A point cloud's header: its own arrival at the point-cloud rate, the timecode of the camera sample taken
// at or just before it, and the point-cloud track's rate.
dlvo::UserHeader CloudUserHeader(const SampleTimeline& timeline, uint64_t cloud, double cloudRate)
{
    // Cloud c sits at c / cloudRate seconds. Its camera sample is the floor of seconds times the
    // sample rate, and the 1e-9 keeps an exact hit from dropping one sample back. For example,
    // cloud 3 at one cloud per second with 25 samples per second uses sample 75.
    const double seconds = static_cast<double>(cloud) / cloudRate;
    const auto sample = static_cast<uint64_t>(std::floor(seconds * timeline.GetSampleRate() + 1e-9));
    dlvo::UserHeader userHeader;
    // Arrival counts from the timeline's first sample and is rounded to whole milliseconds, like
    // the camera samples.
    userHeader.arrivalTime = timeline.ArrivalAt(0) + std::llround(seconds * 1000.0);
    userHeader.frequency = time::FrameRate(cloudRate);
    userHeader.timecode = timeline.TimecodeAt(sample);
    return userHeader;
}

std::vector<uint8_t> CameraPayload(const utility::geometry::Camera& camera)
{
    std::vector<uint8_t> payload;
    srz::SaveArchive(payload, camera);
    return payload;
}

void WriteTakeFileOf(const PlannedTake& planned, const RecordingOptions& options, WrittenTake& written)
{
    written.id = planned.take.GetId();
    written.takeFile = TakeFilePath(options.root, planned.take);
    // The folders are made first because each take file lies in its project's Take folder.
    std::filesystem::create_directories(written.takeFile.parent_path());
    std::ofstream stream(written.takeFile, std::ios::binary | std::ios::trunc);
    WriteTakeFile(planned.take, options.mediaSourceMetadata, stream);
    // The state is checked only after the whole take file is written, so any failed write inside
    // WriteTakeFile shows up here.
    if (!stream)
    {
        throw std::runtime_error("cannot write " + written.takeFile.string());
    }
}

// Every sample of the timeline is a camera sample; point clouds follow at their own rate over the same
// stretch of time, when asked for.
void WriteSamplesOf(const PlannedTake& planned, const RecordingOptions& options, HerdFileWriter& cameras,
                    HerdFileWriter* clouds, WrittenTake& written)
{
    const CameraRig rig(planned.motionSeed, options.distortionType);
    for (uint64_t i = 0; i < planned.samples; ++i)
    {
        cameras.Append(SampleUserHeader(planned.timeline, i),
                       CameraPayload(rig.CameraAt(planned.timeline.SecondsAt(i))));
        ++written.cameraSamples;
    }
    if (clouds == nullptr)
    {
        return;
    }
    // planned.samples is at least one because FindOptionProblem rejects zero frames, so this
    // subtraction cannot wrap.
    const double lastSeconds = planned.timeline.SecondsAt(planned.samples - 1);
    // Clouds continue while their time does not pass the last camera sample. For example, 50
    // samples at 25 per second end at 1.96 s, so at one cloud per second only clouds 0 and 1 are
    // written.
    for (uint64_t cloud = 0; static_cast<double>(cloud) / options.pointCloudRate <= lastSeconds + 1e-9;
         ++cloud)
    {
        clouds->Append(CloudUserHeader(planned.timeline, cloud, options.pointCloudRate),
                       MakePointCloudPayload(cloud, options.pointsPerCloud));
        ++written.pointClouds;
    }
}

} // namespace

std::filesystem::path TrackFilePath(const RecordingOptions& options, const std::string& track)
{
    // The media id is cast to uint32, so a negative id gives a large positive folder name.
    return options.root / options.project / std::to_string(options.sessionId) /
           (options.mediaSourceType + "_" + options.mediaSourceVersion) /
           std::to_string(static_cast<uint32_t>(options.mediaSourceId)) / (track + ".herd");
}

WrittenRecording WriteRecording(const RecordingOptions& options)
{
    if (const auto problem = FindOptionProblem(options))
    {
        throw std::invalid_argument(*problem);
    }
    WrittenRecording recording;
    // Both track writers live for the whole recording, so the samples of every take go into one
    // file per track in take order.
    HerdFileWriter cameras(TrackFilePath(options, "Camera"));
    recording.sampleFiles.push_back(TrackFilePath(options, "Camera"));
    std::optional<HerdFileWriter> clouds;
    if (options.pointCloud)
    {
        clouds.emplace(TrackFilePath(options, "PointCloud"));
        recording.sampleFiles.push_back(TrackFilePath(options, "PointCloud"));
    }

    // The generator is seeded once and shared across takes in order, so a take's id and motion
    // depend on both the seed and the take's position.
    std::mt19937_64 random(options.seed);
    for (int index = 0; index < options.takeCount; ++index)
    {
        const PlannedTake planned = PlanTake(options, index, random);
        WrittenTake written;
        WriteTakeFileOf(planned, options, written);
        WriteSamplesOf(planned, options, cameras, clouds ? &*clouds : nullptr, written);
        recording.takes.push_back(std::move(written));
    }
    // Only sample bytes are counted here; take files are not included.
    recording.sampleBytes = cameras.GetByteCount() + (clouds ? clouds->GetByteCount() : 0);
    return recording;
}

} // namespace zu::recwriter
