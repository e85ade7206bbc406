/*
 * Tests the string object from ZuStringObjectAllocator. It starts empty, Set copies the caller's
 * text, Size counts the stored bytes, and Equals and CopyFrom accept only another string object.
 */
#include <gtest/gtest.h>

#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

TEST(StringObject, NewObjectIsEmptyText)
{
    const OwnedPtr<IStringObject> text(ZuStringObjectAllocator());
    EXPECT_EQ(text->Size(), 0u);
    EXPECT_STREQ(text->CStr(), "");
}

TEST(StringObject, SetCopiesTheTextAndCountsBytes)
{
    char buffer[] = "gr\xC3\xBC\xC3\x9F";
    const auto text = MakeText(buffer);
    // Changing the caller's buffer after Set leaves the stored text alone, so Set copied the text
    // rather than keeping the pointer.
    buffer[0] = 'X';
    EXPECT_STREQ(text->CStr(), "gr\xC3\xBC\xC3\x9F");
    EXPECT_EQ(text->Size(), 6u);
    text->Set("");
    EXPECT_EQ(text->Size(), 0u);
    EXPECT_EQ(*text->CStr(), '\0');
}

TEST(StringObject, EqualityAndCopy)
{
    const auto a = MakeText("take");
    const auto b = MakeText("take");
    const auto c = MakeText("tak");
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_FALSE(a->Equals(c.get()));
    EXPECT_TRUE(c->CopyFrom(a.get()));
    EXPECT_TRUE(c->Equals(a.get()));

    const OwnedPtr<IInt8VectorObject> vector(ZuInt8VectorObjectAllocator());
    // A vector is refused by both CopyFrom and Equals, and the refused copy leaves "take" as it
    // was.
    EXPECT_FALSE(a->CopyFrom(vector.get()));
    EXPECT_FALSE(a->Equals(vector.get()));
    EXPECT_STREQ(a->CStr(), "take");
}

TEST(StringObject, NewInstanceIsEmptyText)
{
    const auto text = MakeText("x");
    // NewInstance gives an empty object of the same class, not a copy of "x".
    const OwnedPtr<utility::IObject> fresh(text->NewInstance());
    const auto* freshText = dynamic_cast<const IStringObject*>(fresh.get());
    ASSERT_NE(freshText, nullptr);
    EXPECT_EQ(freshText->Size(), 0u);
}

} // namespace
} // namespace zu::containers::test
