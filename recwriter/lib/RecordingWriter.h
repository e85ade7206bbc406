#pragma once

#include "RecordingOptions.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zu::recwriter
{

struct WrittenTake
{
    std::string id;
    std::filesystem::path takeFile;
    uint64_t cameraSamples = 0;
    uint64_t pointClouds = 0;
};

struct WrittenRecording
{
    std::vector<WrittenTake> takes;
    std::vector<std::filesystem::path> sampleFiles;
    uint64_t sampleBytes = 0;
};

// Writes a recordings folder as the recording application would: per take a take file below
// "<project>/<session id>/Take", and per track one ".herd" file below
// "<project>/<session id>/<type>_<version>/<media id>" holding the samples of every take in turn.
// Existing track files are started anew. std::invalid_argument naming the option when the options are
// unusable (FindOptionProblem); std::runtime_error or a file-system error when a file cannot be written.
WrittenRecording WriteRecording(const RecordingOptions& options);

// "<root>/<project>/<session id>/<type>_<version>/<media id as uint32>/<track>.herd".
std::filesystem::path TrackFilePath(const RecordingOptions& options, const std::string& track);

} // namespace zu::recwriter
