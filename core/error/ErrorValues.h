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

} // namespace zu::error::value
