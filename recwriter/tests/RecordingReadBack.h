/*
 * Bundles the readers that recording tests use to check the writer's output. ReadTakeFile parses a
 * take file's JSON into a Take. ReadTrack walks a ".herd" sample file and gives each sample's
 * decoded user header and its payload. CameraOf then turns the payload of a camera-track sample
 * into a Camera.
 */
#pragma once

// Reads a written recording back through the core's own readers.
#include "geometry/Camera.h"
#include "geometry/CameraArchives.h"
#include "io/StreamCache.h"
#include "io/UserHeader.h"
#include "srz/LoadArchive.h"
#include "take/ReadTake.h"
#include "zu/testing/Files.h"
#include "json/JsonReading.h"

#include <filesystem>
#include <vector>

namespace zu::recwriter::testing
{

inline dlvo::take::Take ReadTakeFile(const std::filesystem::path& file)
{
    const auto value =
        containers::MakeCompoundValue(utility::ReadJsonObject(zu::testing::ReadWholeFile(file)));
    return dlvo::take::ReadTake(value.get(), dlvo::take::Take());
}

struct ReadSample
{
    dlvo::UserHeader userHeader;
    std::vector<uint8_t> payload;
};

// Samples come back in file order. Each payload is copied into its own vector, so a ReadSample
// stays usable after the stream goes away.
inline std::vector<ReadSample> ReadTrack(const std::filesystem::path& file)
{
    const auto source = io::GetInputStream(file.string());
    std::vector<ReadSample> samples;
    for (auto it = source->begin(); it != source->end(); ++it)
    {
        io::SampleHandle handle = it.MakeHandle();
        const auto [size, data] = handle.GetData();
        samples.push_back({dlvo::UserHeader::Decode(handle.GetUserData()), {data, data + size}});
    }
    return samples;
}

// Loads the serialized camera from a camera-track payload. Payloads from other tracks, such as
// point-cloud JSON, are not cameras.
inline utility::geometry::Camera CameraOf(const ReadSample& sample)
{
    utility::geometry::Camera camera;
    srz::LoadArchive(std::span<const uint8_t>(sample.payload), camera);
    return camera;
}

} // namespace zu::recwriter::testing
