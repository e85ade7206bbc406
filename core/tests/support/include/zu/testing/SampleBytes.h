#pragma once

#include <cryptopp/sha.h>

#include <cstdint>
#include <cstring>
#include <optional>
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
    // The stored digest; by default the payload's own SHA-512, as a recording holds it.
    std::optional<std::vector<uint8_t>> digest{};
};

inline std::vector<uint8_t> Sha512(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> digest(CryptoPP::SHA512::DIGESTSIZE);
    CryptoPP::SHA512().CalculateDigest(digest.data(), bytes.data(), bytes.size());
    return digest;
}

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
    const std::vector<uint8_t> digest = sample.digest.value_or(Sha512(sample.payload));
    bytes.insert(bytes.end(), digest.begin(), digest.end());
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
