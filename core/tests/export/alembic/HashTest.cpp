#include "export/outputs/alembic/Hashes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::alembic
{
namespace
{

std::string Hex(const Digest& digest)
{
    std::string text;
    char digits[3];
    for (const uint8_t byte : digest.ToBytes())
    {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

struct MurmurCase
{
    std::string input;
    std::string keyHex;
};

// Sample keys as Alembic stores them: the bool true, the token "perspective" with its NUL (both read
// from archives USD's plug-in wrote), the empty sample and the algorithm's usual check sentence.
TEST(MurmurHash3, GivesTheKeysAlembicStores)
{
    const std::vector<MurmurCase> cases = {
        {std::string(1, '\x01'), "16fe7483905cce7a85670e43e4678877"},
        {std::string("perspective") + '\0', "b963d2885dea8656a60a00ec7ad6eb36"},
        {std::string(1, '\x30'), "80a346d5bedec92a095e873ce5e98d3a"},
        {"", "00000000000000000000000000000000"},
        {"The quick brown fox jumps over the lazy dog", "6c1b07bc7bbc4be347939ac4a93c437a"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Hex(MurmurHash3x64_128(c.input.data(), c.input.size())), c.keyHex) << c.input;
    }
}

std::vector<uint8_t> Pattern(std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    }
    return bytes;
}

// Feeding a message in pieces gives the hash of the whole, across the short form (under 192 bytes),
// the buffered long form and the block loop, whatever the split.
TEST(SpookyHash, PiecesGiveTheHashOfTheWhole)
{
    for (const std::size_t size : {0u, 1u, 15u, 16u, 31u, 32u, 95u, 96u, 191u, 192u, 193u, 300u, 577u, 1000u})
    {
        const auto bytes = Pattern(size);
        SpookyHash whole;
        whole.Update(bytes.data(), bytes.size());
        for (const std::size_t piece : {1u, 7u, 64u, 96u, 200u})
        {
            SpookyHash pieces;
            for (std::size_t at = 0; at < size; at += piece)
            {
                pieces.Update(bytes.data() + at, std::min(piece, size - at));
            }
            EXPECT_EQ(pieces.Final(), whole.Final()) << "size " << size << " piece " << piece;
        }
    }
}

// The long form (192 bytes and more), pinned: the archives' headers exceed it only for long takes, and
// the third-party archive test showed these values to be Alembic's.
TEST(SpookyHash, LongMessagesKeepTheirHash)
{
    const auto bytes = Pattern(500);
    SpookyHash hash;
    hash.Update(bytes.data(), bytes.size());
    EXPECT_EQ(Hex(hash.Final()), "c4c5ffbb6e0f0413371684f1c8ce1dc4");
}

// Reading the hash leaves the state as it was, so a hash can be read and then fed on.
TEST(SpookyHash, FinalDoesNotDisturbTheState)
{
    for (const std::size_t size : {10u, 250u})
    {
        const auto bytes = Pattern(2 * size);
        SpookyHash readBetween;
        readBetween.Update(bytes.data(), size);
        const Digest first = readBetween.Final();
        readBetween.Update(bytes.data() + size, size);

        SpookyHash straight;
        straight.Update(bytes.data(), 2 * size);
        EXPECT_EQ(readBetween.Final(), straight.Final());
        EXPECT_NE(first, straight.Final());
    }
}

// Different inputs and different seeds give different hashes; every byte counts.
TEST(SpookyHash, EveryByteAndSeedCounts)
{
    for (const std::size_t size : {5u, 40u, 400u})
    {
        auto bytes = Pattern(size);
        SpookyHash original;
        original.Update(bytes.data(), bytes.size());
        bytes.back() ^= 1;
        SpookyHash changed;
        changed.Update(bytes.data(), bytes.size());
        EXPECT_NE(original.Final(), changed.Final()) << size;
        SpookyHash seeded(1, 0);
        seeded.Update(bytes.data(), bytes.size());
        EXPECT_NE(seeded.Final(), changed.Final()) << size;
    }
}

} // namespace
} // namespace zu::dlvo::exporter::alembic
