/*
 * Tests the compound object: path handling in Set, Has, Get and Remove, typed lookups, sharing of
 * stored values, copying, merging, equality and the order of GetNames. Paths are split on slashes.
 * Set can create levels, while lookups only follow levels that already exist. Each test starts
 * from a fresh compound made by the exported allocator.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

OwnedPtr<ICompoundObject> NewCompound()
{
    return OwnedPtr<ICompoundObject>(ZuCompoundObjectAllocator());
}

void SetNumber(ICompoundObject& compound, const char* path, std::int32_t value, bool overwrite = false)
{
    // The temporary value is released after Set, while the compound keeps its own sharer of it.
    compound.Set(path, MakeValue(value).get(), overwrite);
}

std::int32_t NumberAt(const ICompoundObject& compound, const char* path)
{
    const OwnedPtr<ISharedTypelessObject> value(compound.Get(path, &utility::TypeInfoOf<std::int32_t>()));
    // Returns -1 when the member is missing or is not labelled int32_t.
    return value ? Read<std::int32_t>(*value) : -1;
}

std::vector<std::string> Names(const ICompoundObject& compound, std::uint32_t max)
{
    // A buffer of max slots, all null before GetNames fills them.
    std::vector<const char*> names(max, nullptr);
    compound.GetNames(names.data(), max);
    std::vector<std::string> result;
    // Only the first min(max, count) slots are read, so asking for 2 of 3 names gives two strings.
    for (std::uint32_t i = 0; i < std::min(max, compound.GetCount()); ++i)
    {
        result.emplace_back(names[i]);
    }
    return result;
}

struct SetCase
{
    const char* what;
    std::vector<const char*> numbersBefore;
    const char* path;
    bool overwrite;
    // What Set is expected to return.
    bool stored;
    // Expected number of members at the top level only.
    std::uint32_t count;
    // Expected number of members at every level; "a/b/c" gives 1 top-level member but 3 in total.
    std::uint32_t total;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

// Set creates the levels a path needs; lookups only follow levels that exist. The two differ on purpose.
TEST(CompoundObjectPaths, SetAndLookupTable)
{
    // The rows show that an empty component is accepted only at the end of a path: "" and "a/"
    // store the empty name, "/a" is refused, and "a//b" keeps the level a that it made first. A
    // number in the way blocks a path unless overwrite replaces it with a level.
    const SetCase cases[] = {
        {"levels are created", {}, "a/b/c", false, true, 1, 3, {"a", "a/b", "a/b/c"}, {"b", "a/c"}},
        {"existing member kept", {"x"}, "x", false, false, 1, 1, {"x"}, {}},
        {"existing member replaced", {"x"}, "x", true, true, 1, 1, {"x"}, {}},
        {"number in the way", {"x"}, "x/y", false, false, 1, 1, {"x"}, {"x/y"}},
        {"number replaced by a level", {"x"}, "x/y", true, true, 1, 2, {"x", "x/y"}, {}},
        {"leading slash", {}, "/a", false, false, 0, 0, {}, {"/a", "a"}},
        {"leading slash with overwrite", {}, "/a", true, false, 0, 0, {}, {"/a", "a"}},
        {"empty component keeps the level made before it",
         {},
         "a//b",
         true,
         false,
         1,
         1,
         {"a"},
         {"a//b", "a/b"}},
        {"empty path is the empty name", {}, "", false, true, 1, 1, {""}, {"/"}},
        {"trailing slash is the empty name inside", {}, "a/", false, true, 1, 2, {"a", "a/"}, {""}},
        {"lookup through a number finds nothing", {"n"}, "m", false, true, 2, 2, {"n", "m"}, {"n/x", "n/"}},
        {"lookup through a missing member finds nothing", {}, "k", false, true, 1, 1, {"k"}, {"q/k"}},
    };
    for (const SetCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto compound = NewCompound();
        for (const char* path : c.numbersBefore)
        {
            // Numbers set first, so that they stand in the path of the Set under test.
            SetNumber(*compound, path, 1);
        }
        EXPECT_EQ(compound->Set(c.path, MakeValue<std::int32_t>(2).get(), c.overwrite), c.stored);
        EXPECT_EQ(compound->GetCount(), c.count);
        EXPECT_EQ(compound->GetTotalCount(), c.total);
        EXPECT_EQ(compound->IsEmpty(), c.count == 0);
        for (const char* path : c.present)
        {
            EXPECT_TRUE(compound->Has(path)) << path;
        }
        for (const char* path : c.absent)
        {
            EXPECT_FALSE(compound->Has(path)) << path;
            // Absent paths must also give null from Get and false from Remove.
            EXPECT_EQ(compound->Get(path), nullptr) << path;
            EXPECT_FALSE(compound->Remove(path)) << path;
        }
        if (c.stored)
        {
            // Only stored cases read the value back, since the others may have nothing there.
            EXPECT_EQ(NumberAt(*compound, c.path), 2);
        }
    }
}

TEST(CompoundObjectPaths, RefusedSetKeepsTheOldValue)
{
    const auto compound = NewCompound();
    SetNumber(*compound, "x", 1);
    // Without overwrite, the second Set is refused and 1 stays.
    SetNumber(*compound, "x", 2);
    EXPECT_EQ(NumberAt(*compound, "x"), 1);
    SetNumber(*compound, "x", 3, true);
    EXPECT_EQ(NumberAt(*compound, "x"), 3);
}

TEST(CompoundObjectPaths, NullArgumentsAreRefused)
{
    const auto compound = NewCompound();
    const auto value = MakeValue<std::int32_t>(1);
    // Each null argument is refused, and nothing is created.
    EXPECT_FALSE(compound->Set(nullptr, value.get(), true));
    EXPECT_FALSE(compound->Set("a", nullptr, true));
    EXPECT_FALSE(compound->Has(nullptr));
    EXPECT_EQ(compound->Get(nullptr), nullptr);
    EXPECT_FALSE(compound->Remove(nullptr));
    EXPECT_TRUE(compound->IsEmpty());
}

TEST(CompoundObjectPaths, RemoveReachesIntoLevels)
{
    const auto compound = NewCompound();
    SetNumber(*compound, "a/b", 1);
    SetNumber(*compound, "a/c", 2);
    EXPECT_TRUE(compound->Remove("a/b"));
    EXPECT_FALSE(compound->Remove("a/b"));
    // What remains is level a and its member a/c.
    EXPECT_EQ(compound->GetTotalCount(), 2u);
    // Removing a level removes everything under it.
    EXPECT_TRUE(compound->Remove("a"));
    EXPECT_TRUE(compound->IsEmpty());
}

// A value labelled compound that holds no object cannot be walked into.
TEST(CompoundObjectPaths, LabelledCompoundWithoutObjectIsNoLevel)
{
    const auto compound = NewCompound();
    OwnedPtr<IUniqueTypelessObject> hollow(ZuUniqueTypelessNonTrivialObjectAllocator());
    hollow->SetValueTypeInfo(utility::TypeInfoOf<ICompoundObject>());
    ASSERT_TRUE(compound->Set("z", Shared(std::move(hollow)).get(), false));
    EXPECT_TRUE(compound->Has("z", &utility::TypeInfoOf<ICompoundObject>()));
    EXPECT_FALSE(compound->Has("z/x"));
    EXPECT_EQ(compound->GetTotalCount(), 1u);
    // Without overwrite, the hollow member blocks the path; with it, z is replaced by a real level
    // that holds x.
    EXPECT_FALSE(compound->Set("z/x", MakeValue<std::int32_t>(1).get(), false));
    EXPECT_TRUE(compound->Set("z/x", MakeValue<std::int32_t>(1).get(), true));
    EXPECT_EQ(NumberAt(*compound, "z/x"), 1);
}

TEST(CompoundObjectMembers, TypedLookupComparesIds)
{
    const auto compound = NewCompound();
    SetNumber(*compound, "n", 4);
    EXPECT_TRUE(compound->Has("n", &utility::TypeInfoOf<std::int32_t>()));
    EXPECT_FALSE(compound->Has("n", &utility::TypeInfoOf<std::int64_t>()));
    EXPECT_EQ(compound->Get("n", &utility::TypeInfoOf<double>()), nullptr);
    // A copy of the record identifies the same type.
    const utility::TypeInfo copy = utility::TypeInfoOf<std::int32_t>();
    // The copy lives on the stack, so a match cannot rest on the record's address.
    EXPECT_TRUE(compound->Has("n", &copy));
}

TEST(CompoundObjectMembers, SetStoresASharerAndGetReturnsOne)
{
    const auto compound = NewCompound();
    const auto value = MakeValue<std::int32_t>(1);
    ASSERT_TRUE(compound->Set("k", value.get(), false));
    // Set stored a sharer of this value, so changing the value shows through the compound.
    EXPECT_TRUE(value->AssignValue(MakeValue<std::int32_t>(2).get()));
    EXPECT_EQ(NumberAt(*compound, "k"), 2);

    const OwnedPtr<ISharedTypelessObject> fetched(compound->Get("k"));
    EXPECT_TRUE(fetched->AssignValue(MakeValue<std::int32_t>(3).get()));
    // Get also returns a sharer, so writing through it reaches the original value.
    EXPECT_EQ(Read<std::int32_t>(*value), 3);
}

TEST(CompoundObjectMembers, CopiesShareNothing)
{
    const auto source = NewCompound();
    SetNumber(*source, "k", 1);
    SetNumber(*source, "level/n", 5);
    const auto copied = NewCompound();
    SetNumber(*copied, "old", 9);
    ASSERT_TRUE(copied->CopyFrom(source.get()));
    // CopyFrom replaces every member, so "old" is dropped.
    EXPECT_FALSE(copied->Has("old"));
    EXPECT_TRUE(copied->Equals(source.get()));
    const auto merged = NewCompound();
    // Two stored: the top-level members k and level.
    EXPECT_EQ(merged->Merge(source.get(), false), 2u);

    for (ICompoundObject* target : {copied.get(), merged.get()})
    {
        const OwnedPtr<ISharedTypelessObject> k(target->Get("k"));
        EXPECT_TRUE(k->AssignValue(MakeValue<std::int32_t>(7).get()));
        SetNumber(*target, "level/n", 6, true);
    }
    // Writes to the copy and to the merge, both at the top and inside the nested level, leave the
    // source as it was.
    EXPECT_EQ(NumberAt(*source, "k"), 1);
    EXPECT_EQ(NumberAt(*source, "level/n"), 5);
}

TEST(CompoundObjectMembers, CopyFromALevelOfItself)
{
    const auto compound = NewCompound();
    SetNumber(*compound, "a/a/x", 1);
    const OwnedPtr<ISharedTypelessObject> level(compound->Get("a"));
    const auto* nested = Held<ICompoundObject>(*level);
    ASSERT_NE(nested, nullptr);
    // The source lives inside the target, and the copy must still come out whole.
    ASSERT_TRUE(compound->CopyFrom(nested));
    EXPECT_EQ(NumberAt(*compound, "a/x"), 1);
    // Afterwards, level a holds x, making two members in all.
    EXPECT_EQ(compound->GetTotalCount(), 2u);
}

TEST(CompoundObjectMembers, MergeCounts)
{
    const auto other = NewCompound();
    SetNumber(*other, "a", 1);
    SetNumber(*other, "b", 2);
    SetNumber(*other, "c/d", 3);

    struct Case
    {
        const char* what;
        bool overwrite;
        std::uint64_t stored;
        std::int32_t a;
    };
    // Other has three top-level members: a, b and level c. Without overwrite only b is new; with
    // overwrite all three are stored and a becomes 1.
    const Case cases[] = {{"new names only", false, 1, 10}, {"every member of other", true, 3, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto target = NewCompound();
        SetNumber(*target, "a", 10);
        SetNumber(*target, "c/e", 4);
        EXPECT_EQ(target->Merge(other.get(), c.overwrite), c.stored);
        EXPECT_EQ(NumberAt(*target, "a"), c.a);
        EXPECT_EQ(NumberAt(*target, "b"), 2);
        // A nested level replaces as a whole, or not at all.
        EXPECT_EQ(target->Has("c/e"), !c.overwrite);
        EXPECT_EQ(target->Has("c/d"), c.overwrite);
    }
    // Merging with itself or with null stores nothing and leaves the three members in place.
    EXPECT_EQ(other->Merge(other.get(), true), 0u);
    EXPECT_EQ(other->Merge(nullptr, true), 0u);
    EXPECT_EQ(other->GetCount(), 3u);
}

TEST(CompoundObjectMembers, EqualityIgnoresInsertionOrder)
{
    const auto first = NewCompound();
    SetNumber(*first, "a", 1);
    SetNumber(*first, "b/c", 2);
    const auto second = NewCompound();
    SetNumber(*second, "b/c", 2);
    SetNumber(*second, "a", 1);
    EXPECT_TRUE(first->Equals(second.get()));

    SetNumber(*second, "z", 3);
    // An extra member breaks equality, and so does a different value at the same path.
    EXPECT_FALSE(first->Equals(second.get()));
    EXPECT_TRUE(second->Remove("z"));
    SetNumber(*second, "b/c", 4, true);
    EXPECT_FALSE(first->Equals(second.get()));
    // Another kind of object is neither equal nor accepted as a copy source.
    EXPECT_FALSE(first->Equals(MakeText("a").get()));
    EXPECT_FALSE(first->CopyFrom(MakeText("a").get()));
}

TEST(CompoundObjectMembers, NamesInUnsignedByteOrder)
{
    const auto compound = NewCompound();
    for (const char* name : {"b", "\x80", "a0", "", "ab", "B", "a"})
    {
        SetNumber(*compound, name, 1);
    }
    // Names are sorted as unsigned bytes: the empty name first, uppercase before lowercase, a
    // prefix before its extensions, and the 0x80 byte last, where a signed-char order would put it
    // first.
    EXPECT_EQ(Names(*compound, 7), (std::vector<std::string>{"", "B", "a", "a0", "ab", "b", "\x80"}));

    const auto three = NewCompound();
    for (const char* name : {"b", "a", "c"})
    {
        SetNumber(*three, name, 1);
    }
    EXPECT_EQ(Names(*three, 2), (std::vector<std::string>{"a", "b"}));
    // A null buffer with zero slots is accepted.
    three->GetNames(nullptr, 0);
    three->Clear();
    EXPECT_TRUE(three->IsEmpty());
}

} // namespace
} // namespace zu::containers::test
