#pragma once

#include "io/UserHeader.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zu::dlvo::endtoend
{

// One recorded sample of a ".herd" file as the recording application stored it.
struct RecordedSample
{
    UserHeader userHeader;
    std::vector<uint8_t> payload;
};

// The samples of a track file, read straight from its bytes; throws when a sample does not fit.
std::vector<RecordedSample> ReadRecordedSamples(const std::filesystem::path& trackFile);

// Starts the track file anew with the samples, through the recording writer's own file writer.
void RewriteTrack(const std::filesystem::path& trackFile, const std::vector<RecordedSample>& samples);

// Records frame `index` a second time right after it, as a late resend of the same frame: the same
// timecode, the payload of the sample after it, and an arrival `lateByMs` later than the original.
void DuplicateFrame(const std::filesystem::path& trackFile, std::size_t index, int64_t lateByMs);

// Adds a track name after the first track of the take file's media source, and gives it a track file (a copy
// of `samplesFrom`) so that it could be queried.
void AddTrack(const std::filesystem::path& takeFile, const std::filesystem::path& samplesFrom,
              const std::string& trackName);

// Cuts the last `bytes` bytes off the file, as a recording that stopped while writing its last sample.
void CutShort(const std::filesystem::path& file, std::uintmax_t bytes);

// The byte offset of each sample in the track file, in file order.
std::vector<int64_t> SampleOffsets(const std::vector<RecordedSample>& samples);

// Writes the bytes over the file's own at `offset`, as a damaged disk block would.
void OverwriteBytes(const std::filesystem::path& file, int64_t offset, const std::vector<uint8_t>& bytes);

} // namespace zu::dlvo::endtoend
