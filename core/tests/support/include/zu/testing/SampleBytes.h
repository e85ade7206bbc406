#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zu::testing
{

// Raw sample bytes written field by field, independent of the encoder: magic and size as little-endian
// 64-bit words, a digest area, user data at 80, the payload at 1024.
struct RawSample
{
    int64_t magic = 42;
    // The stored size; by default the payload's own.
    int64_t storedSize = -2;
    std::vector<uint8_t> payload{};
    std::string userData{};
    std::vector<uint8_t> digest = std::vector<uint8_t>(64, 0);
};

inline void AppendInt64(std::vector<uint8_t>& bytes, int64_t value)
{
    const auto bits = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
    {
        bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
}

inline void AppendSample(std::vector<uint8_t>& bytes, const RawSample& sample)
{
    AppendInt64(bytes, sample.magic);
    AppendInt64(bytes,
                sample.storedSize == -2 ? static_cast<int64_t>(sample.payload.size()) : sample.storedSize);
    bytes.insert(bytes.end(), sample.digest.begin(), sample.digest.end());
    std::vector<uint8_t> userData(944, 0);
    std::memcpy(userData.data(), sample.userData.data(), std::min<std::size_t>(sample.userData.size(), 944));
    bytes.insert(bytes.end(), userData.begin(), userData.end());
    bytes.insert(bytes.end(), sample.payload.begin(), sample.payload.end());
}

inline std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// A payload whose bytes tell its sample apart: the index repeated.
inline std::vector<uint8_t> Payload(uint8_t index, std::size_t size)
{
    return std::vector<uint8_t>(size, index);
}

} // namespace zu::testing
