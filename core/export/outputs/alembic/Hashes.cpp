/*
 * Computes MurmurHash3 x64 128-bit with seed 0 and packs Digests into bytes. The input is read in
 * 16-byte blocks, each split into two little-endian words that are mixed into h1 and h2. The 0 to
 * 15 leftover bytes come next, then the length, then a final mix of both words.
 */
#include "export/outputs/alembic/Hashes.h"

#include <cstdint>

namespace zu::dlvo::exporter::alembic
{

// Byte i of each word is that word shifted right by 8*i, so first = 0x0102 gives bytes 02 01 and
// six zeros.
std::array<uint8_t, 16> Digest::ToBytes() const
{
    std::array<uint8_t, 16> bytes{};
    for (int i = 0; i < 8; ++i)
    {
        bytes[i] = static_cast<uint8_t>(first >> (8 * i));
        bytes[8 + i] = static_cast<uint8_t>(second >> (8 * i));
    }
    return bytes;
}

namespace
{

constexpr uint64_t kC1 = 0x87c37b91114253d5ULL;
constexpr uint64_t kC2 = 0x4cf5ad432745937fULL;

constexpr uint64_t RotateLeft(uint64_t x, int bits)
{
    // Callers pass 27, 31 or 33; a count of 0 would shift by 64, which C++ leaves undefined.
    return (x << bits) | (x >> (64 - bits));
}

constexpr uint64_t FinalMix(uint64_t k)
{
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

// Little-endian whatever the machine, so the key does not depend on the host.
uint64_t LoadWord(const uint8_t* bytes, std::size_t count)
{
    uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Missing high bytes stay zero: bytes 01 02 with count 2 give 0x0201.
        word |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    return word;
}

uint64_t MixFirst(uint64_t k1)
{
    k1 *= kC1;
    k1 = RotateLeft(k1, 31);
    return k1 * kC2;
}

uint64_t MixSecond(uint64_t k2)
{
    k2 *= kC2;
    k2 = RotateLeft(k2, 33);
    return k2 * kC1;
}

} // namespace

Digest MurmurHash3x64_128(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    const std::size_t blockCount = size / 16;
    uint64_t h1 = 0;
    uint64_t h2 = 0;

    for (std::size_t i = 0; i < blockCount; ++i)
    {
        h1 ^= MixFirst(LoadWord(bytes + 16 * i, 8));
        h1 = RotateLeft(h1, 27);
        h1 += h2;
        h1 = h1 * 5 + 0x52dce729;

        h2 ^= MixSecond(LoadWord(bytes + 16 * i + 8, 8));
        h2 = RotateLeft(h2, 31);
        h2 += h1;
        h2 = h2 * 5 + 0x38495ab5;
    }

    const uint8_t* tail = bytes + 16 * blockCount;
    // For size 30 there is one block and 14 tail bytes: h2 takes tail bytes 8 to 13 and h1 takes
    // tail bytes 0 to 7.
    const std::size_t tailSize = size & 15;
    if (tailSize > 8)
    {
        h2 ^= MixSecond(LoadWord(tail + 8, tailSize - 8));
    }
    if (tailSize > 0)
    {
        h1 ^= MixFirst(LoadWord(tail, tailSize < 8 ? tailSize : 8));
    }

    // The tail is zero-padded, so "01" and "01 00" load the same word; only the length mixed in
    // here tells them apart.
    h1 ^= static_cast<uint64_t>(size);
    h2 ^= static_cast<uint64_t>(size);
    h1 += h2;
    h2 += h1;
    h1 = FinalMix(h1);
    h2 = FinalMix(h2);
    h1 += h2;
    h2 += h1;
    return Digest{h1, h2};
}

} // namespace zu::dlvo::exporter::alembic
