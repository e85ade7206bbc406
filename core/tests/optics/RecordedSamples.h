/*
 * Writes a small sample recording under the given root, with the chosen frames per take and
 * distortion type, then reads its camera track back one sample at a time. Each sample's bytes are
 * deserialized into a camera. Samples that fail to deserialize are skipped without notice, so the
 * result can hold fewer cameras than the track has samples.
 */
#pragma once

#include "geometry/CameraArchives.h"
#include "io/StreamCache.h"
#include "srz/LoadArchive.h"
#include "zu/testing/Recording.h"

#include <filesystem>
#include <span>
#include <vector>

namespace zu::optics::testing
{

// The camera samples of a small recording written by the project's recording writer.
inline std::vector<zu::utility::geometry::Camera> RecordCameras(const std::filesystem::path& root,
                                                                int distortionType, uint64_t frames)
{
    const zu::testing::SampleRecording recording =
        zu::testing::WriteSampleRecording(root,
                                          [&](zu::recwriter::RecordingOptions& options)
                                          {
                                              options.framesPerTake = frames;
                                              options.distortionType = distortionType;
                                          });

    std::vector<zu::utility::geometry::Camera> cameras;
    const auto source = zu::io::GetInputStream(recording.TrackFile("Camera").string());
    // Each iterator step yields a handle whose data is a size and pointer pair. The pair is
    // wrapped in a span for LoadArchive, and a false return drops that sample.
    for (auto it = source->begin(); it != source->end(); ++it)
    {
        zu::io::SampleHandle handle = it.MakeHandle();
        const auto [size, data] = handle.GetData();
        zu::utility::geometry::Camera camera;
        if (zu::srz::LoadArchive(std::span<const uint8_t>(data, size), camera))
        {
            cameras.push_back(camera);
        }
    }
    return cameras;
}

} // namespace zu::optics::testing
