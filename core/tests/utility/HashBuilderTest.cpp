/*
 * Tests HashBuilder, which takes bytes through Add and gives a digest through GetHash. The cases
 * cover known digests, split input, repeated reads, copies, moves and comparison. Moving makes the
 * source invalid. Using an invalid builder then throws std::runtime_error with a fixed text, which
 * ExpectInvalid checks.
 */
#include "utility/HashBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace
{

using zu::utility::HashBuilder;

// Expected hex digests of no input and of "abc"; Hex output must match them character for
// character.
constexpr const char* kEmptyDigest = "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                                     "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e";
constexpr const char* kAbcDigest = "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                   "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f";

std::string Hex(const HashBuilder::Hash& hash)
{
    std::string text;
    char digits[3];
    for (uint8_t byte : hash)
    {
        // Three chars hold two lowercase hex digits and the terminating NUL, so each byte adds
        // exactly two digits.
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

HashBuilder& AddText(HashBuilder& builder, const std::string& text)
{
    return builder.Add(text.data(), text.size());
}

// If use() returns normally, FAIL() records a failure; a runtime_error must carry exactly the
// invalid-builder text, and other exception types pass through.
void ExpectInvalid(const std::function<void()>& use)
{
    try
    {
        use();
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ("HashBuilder::Data is invalid", error.what());
    }
}

TEST(HashBuilder, GivesTheStandardDigests)
{
    HashBuilder builder;
    EXPECT_EQ(kEmptyDigest, Hex(builder.GetHash()));
    AddText(builder, "abc");
    EXPECT_EQ(kAbcDigest, Hex(builder.GetHash()));
}

TEST(HashBuilder, SplitInputGivesTheSameDigest)
{
    HashBuilder split;
    AddText(AddText(split, "ab"), "c");
    const uint8_t nothing = 0;
    // Adding zero bytes must leave the digest unchanged.
    split.Add(&nothing, 0);
    EXPECT_EQ(kAbcDigest, Hex(split.GetHash()));
}

TEST(HashBuilder, TakingADigestDoesNotRestartTheHash)
{
    HashBuilder builder;
    AddText(builder, "ab");
    const auto first = builder.GetHash();
    // Reading the digest twice gives the same value, and later Adds continue from "ab".
    EXPECT_EQ(first, builder.GetHash());
    AddText(builder, "c");
    EXPECT_EQ(kAbcDigest, Hex(builder.GetHash()));
}

TEST(HashBuilder, ACopyContinuesIndependently)
{
    HashBuilder original;
    AddText(original, "ab");
    // The copy starts with the state of "ab" and then goes its own way apart from the original.
    HashBuilder copy(original);
    AddText(copy, "c");
    EXPECT_EQ(kAbcDigest, Hex(copy.GetHash()));
    AddText(original, "x");
    EXPECT_NE(kAbcDigest, Hex(original.GetHash()));

    HashBuilder assigned;
    assigned = copy;
    EXPECT_EQ(kAbcDigest, Hex(assigned.GetHash()));
    // Assigned to itself, through a second name.
    const HashBuilder& alsoAssigned = assigned;
    assigned = alsoAssigned;
    EXPECT_EQ(kAbcDigest, Hex(assigned.GetHash()));
}

TEST(HashBuilder, AMovedFromBuilderIsInvalid)
{
    HashBuilder source;
    AddText(source, "abc");
    HashBuilder target(std::move(source));
    EXPECT_EQ(kAbcDigest, Hex(target.GetHash()));
    EXPECT_FALSE(source.IsValid());
    ExpectInvalid([&] { AddText(source, "x"); });
    ExpectInvalid([&] { source.GetHash(); });
    // Copying an invalid builder gives another invalid one instead of throwing.
    HashBuilder copyOfInvalid(source);
    EXPECT_FALSE(copyOfInvalid.IsValid());

    HashBuilder assigned;
    assigned = std::move(target);
    EXPECT_EQ(kAbcDigest, Hex(assigned.GetHash()));
    ExpectInvalid([&] { target.GetHash(); });
}

TEST(HashBuilder, ComparesByDigest)
{
    HashBuilder left;
    HashBuilder right;
    AddText(left, "abc");
    AddText(AddText(right, "a"), "bc");
    // Equality follows the digest, not how the input was split into Adds.
    EXPECT_TRUE(left == right);
    AddText(right, "d");
    EXPECT_FALSE(left == right);

    HashBuilder invalid(std::move(left));
    // Move-assigning from an invalid builder leaves the target invalid too. An invalid builder
    // still equals itself, but comparing it with a valid one throws.
    invalid = std::move(left);
    EXPECT_TRUE(left == left);
    EXPECT_THROW((void)(left == right), std::runtime_error);
}

} // namespace
