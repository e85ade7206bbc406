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
    userHeader.frequency = timeline.GetRate();
    userHeader.timecode = timeline.TimecodeAt(index);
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
    std::filesystem::create_directories(written.takeFile.parent_path());
    std::ofstream stream(written.takeFile, std::ios::binary | std::ios::trunc);
    WriteTakeFile(planned.take, options.mediaSourceMetadata, stream);
    if (!stream)
    {
        throw std::runtime_error("cannot write " + written.takeFile.string());
    }
}

// Every frame gets a camera sample; every second a point cloud, when asked for.
void WriteSamplesOf(const PlannedTake& planned, const RecordingOptions& options, HerdFileWriter& cameras,
                    HerdFileWriter* clouds, WrittenTake& written)
{
    const CameraRig rig(planned.motionSeed, options.distortionType);
    const auto cloudInterval = static_cast<uint64_t>(std::max(1.0, std::ceil(options.frameRate)));
    for (uint64_t i = 0; i < planned.frames; ++i)
    {
        const dlvo::UserHeader userHeader = SampleUserHeader(planned.timeline, i);
        cameras.Append(userHeader, CameraPayload(rig.CameraAt(planned.timeline.SecondsAt(i))));
        ++written.cameraSamples;
        if (clouds != nullptr && i % cloudInterval == 0)
        {
            clouds->Append(userHeader, MakePointCloudPayload(i / cloudInterval, options.pointsPerCloud));
            ++written.pointClouds;
        }
    }
}

} // namespace

std::filesystem::path TrackFilePath(const RecordingOptions& options, const std::string& track)
{
    return options.root / options.project / std::to_string(options.sessionId) /
           (options.mediaSourceType + "_" + options.mediaSourceVersion) /
           std::to_string(static_cast<uint32_t>(options.mediaSourceId)) / (track + ".herd");
}

WrittenRecording WriteRecording(const RecordingOptions& options)
{
    if (!(options.frameRate > 0.0) || options.takeCount < 0)
    {
        throw std::runtime_error("the frame rate must be positive and the take count not negative");
    }
    WrittenRecording recording;
    HerdFileWriter cameras(TrackFilePath(options, "Camera"));
    recording.sampleFiles.push_back(TrackFilePath(options, "Camera"));
    std::optional<HerdFileWriter> clouds;
    if (options.pointCloud)
    {
        clouds.emplace(TrackFilePath(options, "PointCloud"));
        recording.sampleFiles.push_back(TrackFilePath(options, "PointCloud"));
    }

    std::mt19937_64 random(options.seed);
    for (int index = 0; index < options.takeCount; ++index)
    {
        const PlannedTake planned = PlanTake(options, index, random);
        WrittenTake written;
        WriteTakeFileOf(planned, options, written);
        WriteSamplesOf(planned, options, cameras, clouds ? &*clouds : nullptr, written);
        recording.takes.push_back(std::move(written));
    }
    recording.sampleBytes = cameras.GetByteCount() + (clouds ? clouds->GetByteCount() : 0);
    return recording;
}

} // namespace zu::recwriter
