/*
 * Checks the type records that label typeless values, and the GetValue and GetObject accessors
 * that read those values through them. AllRecords pairs each record with the name it must carry.
 * Two tests check those names, ids from TypeNameId, and that ids match exactly when names do.
 * Further tests cover a value labelled by another library, reading and writing through GetValue,
 * and refusal with std::bad_cast for a wrong type, void storage or missing storage. Others check
 * that GetObject returns the object the value still holds and that MakeTypelessVectorValue takes
 * over its argument.
 */
#include "containers/ValueAccess.h"
#include "AccessProbe.h"
#include "ValueFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace zu::containers
{
namespace
{

using namespace test;

struct NamedRecord
{
    // Points at the record under test; the name beside it is a std::string, so comparisons below
    // compare text, not pointers.
    const utility::TypeInfo* record;
    std::string name;
};

std::vector<NamedRecord> AllRecords()
{
    using utility::TypeInfoOf;
    // The IUInt8VectorObject entry expects the signed interface's name, so the distinctness test
    // requires its id to equal IInt8VectorObject's.
    return {
        {&TypeInfoOf<bool>(), "bool"},
        {&TypeInfoOf<int8_t>(), "int8_t"},
        {&TypeInfoOf<uint8_t>(), "uint8_t"},
        {&TypeInfoOf<int16_t>(), "int16_t"},
        {&TypeInfoOf<uint16_t>(), "uint16_t"},
        {&TypeInfoOf<int32_t>(), "int32_t"},
        {&TypeInfoOf<uint32_t>(), "uint32_t"},
        {&TypeInfoOf<int64_t>(), "int64_t"},
        {&TypeInfoOf<uint64_t>(), "uint64_t"},
        {&TypeInfoOf<float>(), "float"},
        {&TypeInfoOf<double>(), "double"},
        {&TypeInfoOf<bool*>(), "bool*"},
        {&TypeInfoOf<int8_t*>(), "int8_t*"},
        {&TypeInfoOf<uint8_t*>(), "uint8_t*"},
        {&TypeInfoOf<int16_t*>(), "int16_t*"},
        {&TypeInfoOf<uint16_t*>(), "uint16_t*"},
        {&TypeInfoOf<int32_t*>(), "int32_t*"},
        {&TypeInfoOf<uint32_t*>(), "uint32_t*"},
        {&TypeInfoOf<int64_t*>(), "int64_t*"},
        {&TypeInfoOf<uint64_t*>(), "uint64_t*"},
        {&TypeInfoOf<float*>(), "float*"},
        {&TypeInfoOf<double*>(), "double*"},
        {&TypeInfoOf<IStringObject>(), "zu::containers::IStringObject"},
        {&TypeInfoOf<IInt8VectorObject>(), "zu::containers::IInt8VectorObject"},
        {&TypeInfoOf<IUInt8VectorObject>(), "zu::containers::IInt8VectorObject"},
        {&TypeInfoOf<IInt16VectorObject>(), "zu::containers::IInt16VectorObject"},
        {&TypeInfoOf<IUInt16VectorObject>(), "zu::containers::IUInt16VectorObject"},
        {&TypeInfoOf<IInt32VectorObject>(), "zu::containers::IInt32VectorObject"},
        {&TypeInfoOf<IUInt32VectorObject>(), "zu::containers::IUInt32VectorObject"},
        {&TypeInfoOf<IInt64VectorObject>(), "zu::containers::IInt64VectorObject"},
        {&TypeInfoOf<IUInt64VectorObject>(), "zu::containers::IUInt64VectorObject"},
        {&TypeInfoOf<IFloatVectorObject>(), "zu::containers::IFloatVectorObject"},
        {&TypeInfoOf<IDoubleVectorObject>(), "zu::containers::IDoubleVectorObject"},
        {&TypeInfoOf<ITypelessVectorObject>(), "zu::containers::ITypelessVectorObject"},
        {&TypeInfoOf<ICompoundObject>(), "zu::containers::ICompoundObject"},
    };
}

TEST(TypeRecords, NamesAreWrittenOutAndIdsFollowThem)
{
    for (const NamedRecord& entry : AllRecords())
    {
        EXPECT_EQ(entry.record->name, entry.name);
        // The id is checked against TypeNameId of the written-out name. The loop alone would pass
        // even if TypeNameId changed, because both sides would change together.
        EXPECT_EQ(entry.record->id, utility::TypeNameId(entry.name)) << entry.name;
    }
    // Pins three ids to fixed numbers so any change to how TypeNameId maps names to ids is caught.
    EXPECT_EQ(utility::TypeInfoOf<bool>().id, 0x6f6d6e66u);
    EXPECT_EQ(utility::TypeInfoOf<int32_t>().id, 0x3704355fu);
    EXPECT_EQ(utility::TypeInfoOf<double>().id, 0x61710e0cu);
}

TEST(TypeRecords, EveryIdIsDistinctButTheTwoEightBitVectors)
{
    const std::vector<NamedRecord> records = AllRecords();
    // Visits each unordered pair once, since j starts past i. Ids must be equal exactly when names
    // are equal, so among the 35 entries only the two 8-bit vector interfaces may share an id.
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        for (std::size_t j = i + 1; j < records.size(); ++j)
        {
            const bool sameName = records[i].name == records[j].name;
            EXPECT_EQ(records[i].record->id == records[j].record->id, sameName)
                << records[i].name << " / " << records[j].name;
        }
    }
}

TEST(TypeRecords, ValueLabelledByAnotherLibraryIsReadByItsId)
{
    // The probe library labels the value with its own int64_t record, expected to be a different
    // object from this library's. GetValue<int64_t> still reads it, so the match cannot rest on
    // the record's address.
    const OwnedPtr<IUniqueTypelessObject> value(ZuAccessProbeMakeInt64Value(-42));
    EXPECT_NE(ZuAccessProbeInt64Record(), &utility::TypeInfoOf<int64_t>()) << "records must be per library";
    EXPECT_EQ(&value->GetValueTypeInfo(), ZuAccessProbeInt64Record());
    EXPECT_EQ(*GetValue<int64_t>(*value), -42);
}

TEST(GetValue, ReadsAndWritesTheStoredValue)
{
    // GetValue returns a pointer into the stored bytes, so writing 7 through it changes the value.
    // After Share, the same 7 is read back through a const shared reference.
    OwnedPtr<IUniqueTypelessObject> unique = MakeTrivial<int32_t>(5);
    *GetValue<int32_t>(*unique) = 7;
    const OwnedPtr<ISharedTypelessObject> shared = Share(std::move(unique));
    const ISharedTypelessObject& readOnly = *shared;
    EXPECT_EQ(*GetValue<int32_t>(readOnly), 7);
}

TEST(GetValue, NeverConverts)
{
    const OwnedPtr<IUniqueTypelessObject> value = MakeTrivial<int64_t>(1);
    // The stored type is int64_t. uint64_t has the same size and int64_t* a matching 8-byte size,
    // yet both are refused like int32_t, so the type must match and not just the size.
    EXPECT_THROW(GetValue<int32_t>(*value), std::bad_cast);
    EXPECT_THROW(GetValue<uint64_t>(*value), std::bad_cast);
    EXPECT_THROW(GetValue<int64_t*>(*value), std::bad_cast);
}

TEST(Getters, RefuseVoidAndMissingStorage)
{
    // Neither value is given a type, so a trivial and a non-trivial void value must each refuse
    // every getter.
    const OwnedPtr<IUniqueTypelessObject> trivialVoid(ZuUniqueTypelessTrivialObjectAllocator_4());
    const OwnedPtr<IUniqueTypelessObject> nonTrivialVoid(ZuUniqueTypelessNonTrivialObjectAllocator());
    for (const IUniqueTypelessObject* value : {trivialVoid.get(), nonTrivialVoid.get()})
    {
        EXPECT_THROW(GetValue<int32_t>(*value), std::bad_cast);
        EXPECT_THROW(GetValue<bool>(*value), std::bad_cast);
        EXPECT_THROW(GetObject<IStringObject>(*value), std::bad_cast);
        EXPECT_THROW(GetObject<ICompoundObject>(*value), std::bad_cast);
    }

    // A shared value with no payload also refuses both kinds of getter.
    const OwnedPtr<ISharedTypelessObject> empty(ZuSharedTypelessObjectAllocator());
    EXPECT_THROW(GetValue<int32_t>(*empty), std::bad_cast);
    EXPECT_THROW(GetObject<IStringObject>(*empty), std::bad_cast);

    // Labelled as a text but holding nothing: refused rather than handed out as null.
    const OwnedPtr<IUniqueTypelessObject> hollow(ZuUniqueTypelessNonTrivialObjectAllocator());
    // Only the label is set; SetData is never called, so there is no object behind it.
    hollow->SetValueTypeInfo(utility::TypeInfoOf<IStringObject>());
    EXPECT_THROW(GetObject<IStringObject>(*hollow), std::bad_cast);
}

TEST(GetObject, ReturnsTheHeldObjectStillOwnedByTheValue)
{
    const OwnedPtr<ISharedTypelessObject> shared = Share(MakeCompoundHolding());
    // The pointer is borrowed: the value keeps ownership. Seen as ISharedInterface, its address
    // must equal the payload's stored data.
    ICompoundObject* compound = GetObject<ICompoundObject>(*shared);
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(static_cast<void*>(static_cast<utility::ISharedInterface*>(compound)),
              shared->GetPayload()->GetData());
    EXPECT_TRUE(compound->IsEmpty());
}

TEST(GetObject, EitherEightBitInterfaceReachesEitherEightBitVector)
{
    // Either 8-bit interface may be requested from either 8-bit vector and yields that vector's
    // data, while a 16-bit interface is still refused.
    const OwnedPtr<IUniqueTypelessObject> unsignedValue = MakeVector<uint8_t>({200});
    const OwnedPtr<IUniqueTypelessObject> signedValue = MakeVector<int8_t>({-1});
    EXPECT_EQ(static_cast<const void*>(GetObject<IInt8VectorObject>(*unsignedValue)),
              unsignedValue->GetData());
    EXPECT_EQ(static_cast<const void*>(GetObject<IUInt8VectorObject>(*signedValue)), signedValue->GetData());
    EXPECT_THROW(GetObject<IInt16VectorObject>(*signedValue), std::bad_cast);
}

TEST(MakeTypelessVectorValue, WrapsTheVectorAndTakesItOver)
{
    OwnedPtr<ITypelessVectorObject> none;
    // A null vector gives a null value, not an empty one.
    EXPECT_EQ(MakeTypelessVectorValue(std::move(none)), nullptr);

    OwnedPtr<ITypelessVectorObject> vector(ZuTypelessVectorObjectAllocator());
    const ITypelessVectorObject* raw = vector.get();
    const OwnedPtr<IUniqueTypelessObject> value = MakeTypelessVectorValue(std::move(vector));
    // The argument is null afterwards because ownership moved into the value. GetObject then
    // returns the same raw object, labelled with the typeless vector record.
    EXPECT_EQ(vector, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value->GetValueTypeInfo().name, "zu::containers::ITypelessVectorObject");
    EXPECT_EQ(GetObject<ITypelessVectorObject>(*value), raw);
}

} // namespace
} // namespace zu::containers
