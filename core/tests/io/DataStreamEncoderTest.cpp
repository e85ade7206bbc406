/*
 * Tests DataStreamEncoder, which queues a user-data block and a payload on each Push and returns
 * them on Pop as a sample header plus the same payload, first in, first out. The header checks
 * show its layout: 8 leading bytes, 8 bytes that are zero for an empty payload, a 64-byte digest
 * at offset 16, and the user data from offset 80. BuildSampleHeader and CopySampleHeader are also
 * tested on their own.
 */
#include "io/DataStreamEncoder.h"
#include "io/SampleHeaderBuilder.h"
#include "io/UserHeader.h"
#include "zu/testing/Hex.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zu::io::encode
{
namespace
{

// 128 hex digits, which give the 64 bytes compared at header offsets 16 to 79.
const char* const kEmptyInputDigest = "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                                      "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e";

// Filling the block with one value makes its place in the header easy to see.
std::unique_ptr<UserDataBlock> UserData(uint8_t fill)
{
    auto block = dlvo::AllocateUserData();
    block->fill(fill);
    return block;
}

// Copies size bytes from offset; callers keep the range inside the header.
std::vector<uint8_t> Range(const SampleHeaderBlock& header, std::size_t offset, std::size_t size)
{
    return {header.begin() + static_cast<std::ptrdiff_t>(offset),
            header.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}

TEST(DataStreamEncoder, AnEmptyPayloadGetsSizeZeroAndTheEmptyInputDigest)
{
    const auto encoder = DataStreamEncoder::Create();
    ASSERT_TRUE(encoder->Push(UserData(7), dlvo::AllocatePayload()));
    auto [header, payload] = encoder->Pop();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(payload, nullptr);
    EXPECT_TRUE(payload->empty());
    EXPECT_EQ(Range(*header, 0, 8), (std::vector<uint8_t>{0x2A, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Range(*header, 8, 8), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(Range(*header, 16, 64), zu::testing::FromHex(kEmptyInputDigest));
    // All 944 user-data bytes from offset 80 hold the fill value 7.
    EXPECT_EQ(Range(*header, 80, 944), std::vector<uint8_t>(944, 7));
}

TEST(DataStreamEncoder, PopsInPushOrderThenNothing)
{
    const auto encoder = DataStreamEncoder::Create();
    for (uint8_t i = 1; i <= 3; ++i)
    {
        // Payloads of 100, 200 and 300 bytes hold the values 1, 2 and 3, so each popped pair can
        // be matched to its push.
        auto payload = std::make_unique<std::vector<uint8_t>>(i * 100u, i);
        ASSERT_TRUE(encoder->Push({UserData(i), std::move(payload)}));
    }
    EXPECT_EQ(encoder->GetCount(), 3u);
    for (uint8_t i = 1; i <= 3; ++i)
    {
        auto [header, payload] = encoder->Pop();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(*payload, std::vector<uint8_t>(i * 100u, i));
        EXPECT_EQ(ReadPayloadSize(header->data()), i * 100);
        // The first user-data byte shows that each header stays with its own payload.
        EXPECT_EQ((*header)[kUserDataOffset], i);
    }
    EXPECT_EQ(encoder->GetCount(), 0u);
    // Popping an empty queue gives two null pointers rather than throwing.
    const auto [header, payload] = encoder->Pop();
    EXPECT_EQ(header, nullptr);
    EXPECT_EQ(payload, nullptr);
}

TEST(DataStreamEncoder, APairWithAMissingPartIsRefused)
{
    const auto encoder = DataStreamEncoder::Create();
    EXPECT_FALSE(encoder->Push(nullptr, dlvo::AllocatePayload()));
    EXPECT_FALSE(encoder->Push(UserData(1), nullptr));
    // A refused push queues nothing.
    EXPECT_EQ(encoder->GetCount(), 0u);
    EXPECT_EQ(BuildSampleHeader(nullptr, nullptr), nullptr);
}

TEST(DataStreamEncoder, ACopiedHeaderIsAnEqualBlockOfItsOwn)
{
    const std::vector<uint8_t> payload{1, 2, 3};
    const auto header = BuildSampleHeader(UserData(2).get(), &payload);
    const auto copy = CopySampleHeader(*header);
    // The copy is a separate block with equal bytes.
    EXPECT_NE(copy.get(), header.get());
    EXPECT_EQ(*copy, *header);
}

} // namespace
} // namespace zu::io::encode
