#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace zu::io
{

// The layout of one recorded sample: a 1024-byte header, then the payload. Little-endian integers.
inline constexpr int64_t kSampleMagic = 42;
inline constexpr int64_t kMagicOffset = 0;
inline constexpr int64_t kPayloadSizeOffset = 8;
inline constexpr int64_t kDigestOffset = 16;
inline constexpr int64_t kDigestSize = 64;
inline constexpr int64_t kUserDataOffset = 80;
inline constexpr int64_t kUserDataSize = 944;
inline constexpr int64_t kSampleHeaderSize = 1024;

using UserDataBlock = std::array<uint8_t, kUserDataSize>;
using SampleHeaderBlock = std::array<uint8_t, kSampleHeaderSize>;

inline int64_t ReadInt64(const uint8_t* bytes)
{
    int64_t value = 0;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

inline void WriteInt64(uint8_t* bytes, int64_t value)
{
    std::memcpy(bytes, &value, sizeof(value));
}

// Readers test only the first 32-bit word; writers store the magic as 64 bits.
inline bool HasSampleMagic(const uint8_t* header)
{
    uint32_t word = 0;
    std::memcpy(&word, header + kMagicOffset, sizeof(word));
    return word == static_cast<uint32_t>(kSampleMagic);
}

inline int64_t ReadPayloadSize(const uint8_t* header)
{
    return ReadInt64(header + kPayloadSizeOffset);
}

// Whether a payload of the stored size lies wholly inside data of the given length, for a sample at
// position. Negative sizes and sizes beyond the data fail; nothing here can overflow.
inline bool PayloadFits(int64_t position, int64_t payloadSize, int64_t length)
{
    if (position < 0 || payloadSize < 0 || length < kSampleHeaderSize ||
        position > length - kSampleHeaderSize)
    {
        return false;
    }
    return payloadSize <= length - kSampleHeaderSize - position;
}

// Where the sample after the one at position begins; empty when its payload does not fit the data, so
// that a corrupt size ends a walk instead of looping or jumping backwards.
inline std::optional<int64_t> NextSamplePosition(int64_t position, int64_t payloadSize, int64_t length)
{
    if (!PayloadFits(position, payloadSize, length))
    {
        return std::nullopt;
    }
    return position + kSampleHeaderSize + payloadSize;
}

} // namespace zu::io
