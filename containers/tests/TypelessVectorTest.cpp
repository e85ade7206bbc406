/*
 * Unit tests of the typeless vector container made by ZuTypelessVectorObjectAllocator, checking
 * through its public interface how it hands out elements and how it erases, copies, compares and
 * clones. MakeList fills a vector with shared int32 values from MakeValue. ElementValue reads one
 * stored element back through Data(), so the tests can compare the stored elements with what At
 * returns. The cases show that At gives a new sharer of an element's payload rather than the
 * element itself, that CopyFrom leaves elements sharing payloads with the source, and that
 * out-of-range indexes and null elements are refused.
 */
#include <gtest/gtest.h>

#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

OwnedPtr<ITypelessVectorObject> MakeList(std::initializer_list<std::int32_t> values)
{
    OwnedPtr<ITypelessVectorObject> list(ZuTypelessVectorObjectAllocator());
    for (std::int32_t value : values)
    {
        // release() hands the raw pointer over, so the test no longer holds it and only the vector
        // is left to let go of it.
        list->PushBack(MakeValue(value).release());
    }
    return list;
}

std::int32_t ElementValue(const ITypelessVectorObject& list, std::int32_t index)
{
    // There is no bounds check here, so index must be below Size(); the tests assert the size
    // before reading.
    return Read<std::int32_t>(*list.Data()[index]);
}

TEST(TypelessVector, NewVectorIsEmpty)
{
    const OwnedPtr<ITypelessVectorObject> list(ZuTypelessVectorObjectAllocator());
    EXPECT_EQ(list->Size(), 0u);
    // An empty vector gives null from At rather than failing, and Erase reports false.
    EXPECT_EQ(list->At(0), nullptr);
    EXPECT_FALSE(list->Erase(0));
    EXPECT_STREQ(list->GetTypeInfo().name, "zu::containers::ITypelessVectorObject");
}

TEST(TypelessVector, AtHandsOutNewSharersNeverTheElement)
{
    const auto list = MakeList({10, 20});
    OwnedPtr<ISharedTypelessObject> first(list->At(1));
    OwnedPtr<ISharedTypelessObject> second(std::as_const(*list).At(1));
    ASSERT_NE(first, nullptr);
    // Two calls give two distinct objects, and neither is the stored element, yet all three share
    // one payload.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first.get(), list->Data()[1]);
    EXPECT_EQ(first->GetPayload(), list->Data()[1]->GetPayload());
    EXPECT_EQ(list->At(-1), nullptr);
    EXPECT_EQ(list->At(2), nullptr);

    // Writing through a sharer and then dropping both sharers changes the stored value to 21 and
    // leaves the size at 2.
    EXPECT_TRUE(first->AssignValue(MakeValue<std::int32_t>(21).get()));
    first.reset();
    second.reset();
    ASSERT_EQ(list->Size(), 2u);
    EXPECT_EQ(ElementValue(*list, 1), 21);
}

TEST(TypelessVector, EraseReleasesAndClosesTheGap)
{
    const auto list = MakeList({1, 2, 3});
    EXPECT_FALSE(list->Erase(-1));
    EXPECT_FALSE(list->Erase(3));
    // Erasing index 1 of {1, 2, 3} shifts 3 down to index 1.
    EXPECT_TRUE(list->Erase(1));
    ASSERT_EQ(list->Size(), 2u);
    EXPECT_EQ(ElementValue(*list, 0), 1);
    EXPECT_EQ(ElementValue(*list, 1), 3);
    list->Clear();
    EXPECT_EQ(list->Size(), 0u);
}

TEST(TypelessVector, CopyIsShallowElementsShareTheirPayloads)
{
    const auto source = MakeList({1, 2});
    OwnedPtr<ITypelessVectorObject> copy(ZuTypelessVectorObjectAllocator());
    copy->PushBack(MakeValue<std::int32_t>(99).release());
    // CopyFrom replaces the earlier 99, leaving two elements that equal those of source.
    ASSERT_TRUE(copy->CopyFrom(source.get()));
    ASSERT_EQ(copy->Size(), 2u);
    EXPECT_TRUE(copy->Equals(source.get()));

    // Assigning 7 through the copy's first element shows up in source's first element, so the copy
    // is shallow.
    EXPECT_TRUE(copy->Data()[0]->AssignValue(MakeValue<std::int32_t>(7).get()));
    EXPECT_EQ(ElementValue(*source, 0), 7);

    // Erasing from the copy removes only the copy's slot, and source keeps both of its elements.
    EXPECT_TRUE(copy->Erase(0));
    EXPECT_EQ(source->Size(), 2u);
    // CopyFrom of an object that is not a vector fails.
    EXPECT_FALSE(copy->CopyFrom(MakeText("x").get()));
}

TEST(TypelessVector, EqualityFollowsElementOrder)
{
    struct Case
    {
        OwnedPtr<ITypelessVectorObject> left;
        OwnedPtr<ITypelessVectorObject> right;
        bool equal;
    };
    // The cases cover the same order, a swapped order, different lengths and two empty lists.
    Case cases[] = {
        {MakeList({1, 2}), MakeList({1, 2}), true},
        {MakeList({1, 2}), MakeList({2, 1}), false},
        {MakeList({1, 2}), MakeList({1}), false},
        {MakeList({}), MakeList({}), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.left->Equals(c.right.get()), c.equal);
    }
    // An empty list is not equal to an empty text object, so two empty values of different kinds
    // differ.
    EXPECT_FALSE(MakeList({})->Equals(MakeText("").get()));
}

TEST(TypelessVector, NullElementIsNotStored)
{
    const auto list = MakeList({1});
    // Pushing null is ignored, and the size stays 1.
    list->PushBack(nullptr);
    EXPECT_EQ(list->Size(), 1u);
}

TEST(TypelessVector, NewInstanceIsAnEmptyList)
{
    const auto list = MakeList({1});
    // NewInstance gives an object of the same kind without any of the source's elements.
    const OwnedPtr<utility::IObject> fresh(list->NewInstance());
    const auto* freshList = dynamic_cast<const ITypelessVectorObject*>(fresh.get());
    ASSERT_NE(freshList, nullptr);
    EXPECT_EQ(freshList->Size(), 0u);
}

} // namespace
} // namespace zu::containers::test
