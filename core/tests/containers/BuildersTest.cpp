/*
 * Checks the value builders and the compound readers on values made by the test factory. The
 * builder tests track ownership: a unique value given to MakeSharedValue is moved out and not
 * copied, and a compound built from a list shares the list's values. The fixture fills one
 * compound with text, number, typed vector, typeless list and nested compound entries, so each
 * reader meets every kind. Readers return the caller's default whenever the named entry is missing
 * or is of a kind they do not read.
 */
#include "containers/Builders.h"
#include "ValueFactory.h"
#include "containers/CompoundReaders.h"
#include "containers/VectorInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zu::containers
{
namespace
{

using namespace test;

TEST(MakeDoubleVector, HoldsTheValuesInOrder)
{
    // An empty initializer list still yields a vector object, with zero elements.
    EXPECT_EQ(MakeDoubleVector({})->Size(), 0u);
    const OwnedPtr<IDoubleVectorObject> vector = MakeDoubleVector({1, 2.5});
    ASSERT_EQ(vector->Size(), 2u);
    EXPECT_EQ(vector->Get(0), 1.0);
    EXPECT_EQ(vector->Get(1), 2.5);
}

TEST(MakeStringValue, LabelsAStringObject)
{
    const OwnedPtr<ISharedTypelessObject> value = MakeStringValue("");
    EXPECT_EQ(value->GetValueTypeInfo().id, utility::TypeInfoOf<IStringObject>().id);
    EXPECT_EQ(GetObject<IStringObject>(*value)->Size(), 0u);
    EXPECT_EQ(TryCast<std::string>(value.get()), std::string());
    // A null C string builds an empty string object.
    EXPECT_STREQ(MakeStringObject(nullptr)->CStr(), "");
}

TEST(MakeSharedValue, TakesTheUniqueValueOver)
{
    OwnedPtr<IUniqueTypelessObject> unique = MakeTrivial<int32_t>(3);
    const IUniqueTypelessObject* raw = unique.get();
    const OwnedPtr<ISharedTypelessObject> shared = MakeSharedValue(std::move(unique));
    // The move leaves the caller's pointer null, and the shared value's payload is the same object
    // that was built, so no copy was made.
    EXPECT_EQ(unique, nullptr);
    EXPECT_EQ(shared->GetPayload(), raw);
}

std::vector<NamedValue> Entries(std::initializer_list<std::pair<const char*, int32_t>> entries)
{
    std::vector<NamedValue> list;
    for (const auto& [name, number] : entries)
    {
        // Each number becomes a unique int32 wrapped as a shared value, since a NamedValue holds a
        // shared value.
        list.push_back({Share(MakeTrivial(number)), name});
    }
    return list;
}

TEST(MakeCompound, KeepsTheFirstOfTwoEqualNames)
{
    const std::vector<NamedValue> list = Entries({{"b", 1}, {"a", 2}, {"b", 3}});
    const OwnedPtr<ICompoundObject> compound = MakeCompound(list);
    // Three entries with two distinct names give a count of 2, and "b" reads 1 from the first
    // entry, not 3 from the later one.
    EXPECT_EQ(compound->GetCount(), 2u);
    EXPECT_EQ(GetOr<int32_t>("b", *compound, 0), 1);
    // The compound shares the list's values: the list still holds them.
    ASSERT_NE(list[0].value, nullptr);
    EXPECT_EQ(Cast<int32_t>(list[0].value.get()), 1);
}

TEST(GetNames, ListsNamesInByteOrder)
{
    const OwnedPtr<ICompoundObject> empty(ZuCompoundObjectAllocator());
    EXPECT_TRUE(GetNames(*empty).empty());
    const OwnedPtr<ICompoundObject> compound = MakeCompound(Entries({{"b", 1}, {"a", 2}, {"B", 3}}));
    // In byte order every capital comes before lower case: 'B' (0x42) sorts before 'a' (0x61) and
    // 'b' (0x62).
    EXPECT_EQ(GetNames(*compound), (std::vector<std::string>{"B", "a", "b"}));
}

TEST(GetVectorInfo, DescribesOnlyTypedVectors)
{
    const OwnedPtr<ISharedTypelessObject> floats = Share(MakeVector<float>({1, 2, 3}));
    const VectorInfo info = GetVectorInfo(floats.get());
    EXPECT_TRUE(info.isVector);
    EXPECT_EQ(info.count, 3u);
    EXPECT_STREQ(info.elementType.name, "float");

    const OwnedPtr<ISharedTypelessObject> scalar = Share(MakeTrivial(1.0));
    const OwnedPtr<IUniqueTypelessObject> list = MakeTypelessVectorHolding();
    const OwnedPtr<IUniqueTypelessObject> hollow(ZuUniqueTypelessNonTrivialObjectAllocator());
    hollow->SetValueTypeInfo(utility::TypeInfoOf<IInt32VectorObject>());
    // A scalar, a typeless list, a value labelled as an int32 vector that holds nothing, and null
    // all read as no vector, with zero count and a void element type.
    for (const ITypelessObject* value :
         {static_cast<const ITypelessObject*>(scalar.get()), static_cast<const ITypelessObject*>(list.get()),
          static_cast<const ITypelessObject*>(hollow.get()), static_cast<const ITypelessObject*>(nullptr)})
    {
        const VectorInfo none = GetVectorInfo(value);
        EXPECT_FALSE(none.isVector);
        EXPECT_EQ(none.count, 0u);
        EXPECT_STREQ(none.elementType.name, "void");
        EXPECT_EQ(none.elementType.id, utility::TypeInfoOf<void>().id);
    }
}

class CompoundReaders : public ::testing::Test
{
protected:
    CompoundReaders()
    {
        Set("text", Share(MakeText("70000")));
        Set("word", Share(MakeText("yes")));
        Set("number", Share(MakeTrivial<int32_t>(5)));
        Set("doubles", Share(MakeVector<double>({1, 2})));
        Set("nested/list", Share(MakeTypelessVectorHolding()));
        Set("compound", Share(MakeCompoundHolding()));
    }

    void Set(const char* path, const OwnedPtr<ISharedTypelessObject>& value)
    {
        compound->Set(path, value.get(), true);
    }

    OwnedPtr<ICompoundObject> compound{ZuCompoundObjectAllocator()};
};

TEST_F(CompoundReaders, NumbersConvertOrFallBack)
{
    // Text converts and keeps the low bits, 70000 - 65536 = 4464; the word "yes" reads as 1; a
    // compound entry cannot convert, so the default 9 comes back.
    EXPECT_EQ(GetOr<uint16_t>("text", *compound, 1), 4464);
    EXPECT_EQ(GetOr<uint8_t>("word", *compound, 9), 1);
    EXPECT_EQ(GetOr<uint32_t>("number", *compound, 9), 5u);
    EXPECT_EQ(GetOr<uint16_t>("missing", *compound, 9), 9);
    EXPECT_EQ(GetOr<uint32_t>("compound", *compound, 9), 9u);
}

TEST_F(CompoundReaders, TextsAreNeverConverted)
{
    EXPECT_EQ(GetOr<std::string>("text", *compound, "default"), "70000");
    // Text readers take only text entries: an int32 entry is not formatted but yields the default.
    EXPECT_EQ(GetOr<std::string>("number", *compound, "default"), "default");
    EXPECT_EQ(GetOr<std::string>("missing", *compound, "default"), "default");
}

TEST_F(CompoundReaders, VectorsOnlyFromLists)
{
    const auto countReader = [](const ITypelessVectorObject& list)
    { return std::vector<std::string>{std::to_string(list.Size())}; };
    const std::vector<std::string> fallback{"default"};
    EXPECT_EQ(GetVectorOr<std::string>("nested/list", *compound, fallback, countReader),
              (std::vector<std::string>{"0"}));
    // Only the typeless list reaches the reader, which reports its size 0; a typed double vector
    // is treated like a missing entry and gives the fallback.
    EXPECT_EQ(GetVectorOr<std::string>("doubles", *compound, fallback, countReader), fallback);
    EXPECT_EQ(GetVectorOr<std::string>("missing", *compound, fallback, countReader), fallback);
}

TEST(HoldsType, ComparesIdsOnly)
{
    const OwnedPtr<ISharedTypelessObject> number = Share(MakeTrivial(2.0));
    EXPECT_TRUE(HoldsType<double>(number.get()));
    EXPECT_FALSE(HoldsType<ITypelessVectorObject>(number.get()));
    // A null value holds no type, whatever type is asked for.
    EXPECT_FALSE(HoldsType<double>(nullptr));
}

} // namespace
} // namespace zu::containers
