#pragma once

#include "RecordingOptions.h"
#include "RecordingWriter.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zu::testing
{

// A recordings folder written by the project's recording writer, as the recording application lays it out.
struct SampleRecording
{
    recwriter::RecordingOptions options;
    recwriter::WrittenRecording written;

    // The ".herd" file of one track ("Camera", "PointCloud").
    std::filesystem::path TrackFile(const std::string& track) const;
};

// Writes a recording below `root`: the writer's default options (one take of 50 camera samples at 25 fps),
// changed by `adjust` where given.
SampleRecording WriteSampleRecording(const std::filesystem::path& root,
                                     const std::function<void(recwriter::RecordingOptions&)>& adjust = {});

} // namespace zu::testing
