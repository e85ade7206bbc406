#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zu::dlvo::exporter::alembic
{

// A 128-bit hash as two 64-bit words; stored in archives as the little-endian bytes of the first word
// then of the second.
struct Digest
{
    uint64_t first = 0;
    uint64_t second = 0;

    bool operator==(const Digest&) const = default;

    std::array<uint8_t, 16> ToBytes() const;
};

// MurmurHash3 x64 128-bit (Austin Appleby's public-domain algorithm) with seed 0 over the bytes as
// given. Alembic keys every stored sample with it, so readers can share identical samples.
Digest MurmurHash3x64_128(const void* data, std::size_t size);

// SpookyHash V2 (Bob Jenkins' public-domain 128-bit hash), incremental form. Alembic hashes property
// and object headers with it. Final does not change the state, so a hash may be read and then fed on.
class SpookyHash
{
public:
    SpookyHash(uint64_t seed1 = 0, uint64_t seed2 = 0);

    void Update(const void* data, std::size_t size);
    Digest Final() const;

    // The 4-word finishing mix; Alembic folds sample keys into a running hash with it.
    static void ShortEnd(uint64_t& h0, uint64_t& h1, uint64_t& h2, uint64_t& h3);

private:
    static constexpr std::size_t kVariables = 12;
    static constexpr std::size_t kBlockSize = kVariables * 8;
    static constexpr std::size_t kBufferSize = 2 * kBlockSize;

    using State = std::array<uint64_t, kVariables>;

    static void Mix(const uint64_t* data, State& s);
    static void End(const uint64_t* data, State& h);
    static Digest Short(const uint8_t* message, std::size_t size, uint64_t seed1, uint64_t seed2);

    std::array<uint64_t, 2 * kVariables> buffer_{};
    State state_{};
    std::size_t length_ = 0;
    std::size_t remainder_ = 0;
};

} // namespace zu::dlvo::exporter::alembic
