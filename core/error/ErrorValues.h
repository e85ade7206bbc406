#pragma once

#include <cstdint>

// The values that error records carry. Call sites name them; a value means something only together with
// its category, so several names share a number.
namespace zu::error::value
{

// An exception caught at a component's boundary.
inline constexpr int32_t kUnknownException = -1;
// A component's general failure (a file not written, a sample not decoded, a root not usable).
inline constexpr int32_t kFailed = 1;
// An argument of the core interface that is not usable ("invalid argument ...").
inline constexpr int32_t kInvalidArgument = 1;
// A switched-on output without samples to write.
inline constexpr int32_t kNoData = 2;
// Memory could not be had for a buffer of the export.
inline constexpr int32_t kOutOfMemory = 3;
// The timecode-range argument of an export is not a usable range.
inline constexpr int32_t kInvalidTimecodeRange = 3;
// The output naming of a take could not be made.
inline constexpr int32_t kNoOutputContext = 4;
// No sample query could be built for a track.
inline constexpr int32_t kNoValidQuery = 5;
// No take matched an export's id.
inline constexpr int32_t kNoTakes = 6;
// Samples of a track that meet on one frame label; all but the first are left out ("Export" category).
inline constexpr int32_t kSharedFrameLabel = 7;
// Recorded samples an export had to leave out ("Export" category): a recording file damaged part-way,
// a payload that no longer matches its stored digest, a camera sample that does not decode whole.
inline constexpr int32_t kSamplesLost = 8;
// A lens map that could not be made or written (a model without maps, an unusable map image, a frame
// larger than the map).
inline constexpr int32_t kLensMapFailed = -1;

// The file utilities' values ("FileSystem" category); 0 is success.
inline constexpr int32_t kFileSystemSuccess = 0;
inline constexpr int32_t kPathDoesNotExist = 2;
inline constexpr int32_t kPathNotAccessible = 3;
inline constexpr int32_t kPathEmptyOrInvalid = 10;
inline constexpr int32_t kPathNotADirectory = 12;
inline constexpr int32_t kPathTooLong = 13;
inline constexpr int32_t kUnexpectedFileSystemException = -1;

} // namespace zu::error::value
