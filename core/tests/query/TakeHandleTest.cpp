/*
 * Tests how TakeHandle loads a take file. Load reads and decodes the file on every call, while
 * GetTake keeps the first successful decoding, and a copy of the handle keeps it too. A missing
 * file gives an empty result, but text that is not a JSON object still gives a default take. The
 * last test runs a whole take query to show that a broken take file is still listed.
 */
#include "QueryFixtures.h"

#include "query/QueryFactory.h"
#include "query/TakeHandle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zu::dlvo::query
{
namespace
{

using ::testing::ElementsAre;

constexpr const char* kHandledTakeId = "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0";

class TakeHandleTest : public ::testing::Test
{
protected:
    testing::TemporaryDirectory root_;
};

TEST_F(TakeHandleTest, LoadOfMissingFileIsEmpty)
{
    TakeHandle handle((root_.Path() / "missing.json").string());
    EXPECT_FALSE(handle.Load());
    EXPECT_FALSE(handle.GetTake());
}

TEST_F(TakeHandleTest, TextThatIsNoObjectGivesDefaultTake)
{
    // Garbage, a JSON array and empty text all decode to a default take, so unusable content is
    // not treated as a load failure.
    for (const char* text : {"not json", "[1, 2]", ""})
    {
        const TakeHandle handle(root_.WriteFile("take.json", text).string());
        const auto take = handle.Load();
        ASSERT_TRUE(take) << text;
        // The result is checked both by its id text and against a default-constructed take as a
        // whole.
        EXPECT_STREQ(take->GetId(), "00000000-0000-0000-0000-000000000000");
        EXPECT_EQ(*take, take::Take());
    }
}

TEST_F(TakeHandleTest, ValidFileIsDecodedAndCached)
{
    const auto file = root_.WriteFile("take.json", testing::TakeJson(kHandledTakeId, "Demo", 1234));
    TakeHandle handle(file.string());
    EXPECT_EQ(handle.GetPath(), file);

    ASSERT_TRUE(handle.GetTake());
    EXPECT_STREQ(handle.GetTake()->GetId(), kHandledTakeId);
    EXPECT_STREQ(handle.GetTake()->GetProject(), "Demo");
    EXPECT_EQ(handle.GetTake()->GetSessionId(), 1234);

    // The cache keeps the first decoding; Load always reads the file again.
    root_.WriteFile("take.json", testing::TakeJson(kHandledTakeId, "Changed", 1234));
    EXPECT_STREQ(handle.GetTake()->GetProject(), "Demo");
    EXPECT_STREQ(handle.Load()->GetProject(), "Changed");

    // The copy returns the cached "Demo" instead of rereading the changed file, so the cached
    // decoding travels with the copy.
    const TakeHandle copy = handle;
    EXPECT_STREQ(const_cast<TakeHandle&>(copy).GetTake()->GetProject(), "Demo");
}

TEST_F(TakeHandleTest, FailedLoadIsRetried)
{
    const auto file = root_.Path() / "late.json";
    TakeHandle handle(file.string());
    // The file does not exist yet; the failure is not cached, so the call after the file is
    // written loads it.
    EXPECT_FALSE(handle.GetTake());
    root_.WriteFile("late.json", testing::TakeJson(kHandledTakeId, "Demo", 1));
    ASSERT_TRUE(handle.GetTake());
    EXPECT_STREQ(handle.GetTake()->GetId(), kHandledTakeId);
}

// A broken take file under a UUID name is still listed, as a default take.
TEST_F(TakeHandleTest, BrokenTakeFileIsListedAsDefaultTake)
{
    // The UUID file name lets the query select this file, and the broken content loads as a
    // default take, so it is listed with the all-zero id instead of being dropped.
    root_.WriteFile(fmt::format("Demo/1234/Take/{}.json", kHandledTakeId), "{ broken");
    EXPECT_THAT(testing::TakeIds(testing::Run(root_.Path(), TakeQueryFactory().Create())),
                ElementsAre("00000000-0000-0000-0000-000000000000"));
}

} // namespace
} // namespace zu::dlvo::query
