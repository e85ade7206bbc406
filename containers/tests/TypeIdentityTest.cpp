/*
 * Pins down type identity. TypeNameId folds a type name into an id at compile time, and TypeInfoOf
 * gives one static record per type holding that name and id. The static_asserts fix known ids, so
 * any change to the fold breaks the build, and AllIdsDistinct checks every system name for
 * collisions, also at compile time. The runtime tests check three things: each type has one
 * record, the unsigned byte vector shares the signed one's name and id but not its record, and
 * each allocator's object reports its interface's record.
 */
#include <array>
#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

using utility::TypeInfoOf;
using utility::TypeNameId;

// These expected ids are checked when the file compiles. Ids are compared across libraries, so
// they must not change silently.
static_assert(TypeNameId("abc") == 0x03616361);
static_assert(TypeNameId("") == 0);
static_assert(TypeNameId("void") == 0x676b6e72);
static_assert(TypeNameId("bool") == 0x6f6d6e66);
static_assert(TypeNameId("int32_t") == 0x3704355f);
static_assert(TypeNameId("double") == 0x61710e0c);
static_assert(TypeNameId("int64_t") == 0x32043559);
static_assert(TypeNameId("zu::containers::IStringObject") == 0x5068573c);
static_assert(TypeNameId("zu::containers::ICompoundObject") == 0x780c0032);
static_assert(TypeNameId("zu::containers::ITypelessVectorObject") == 0x7e4c6f33);
static_assert(TypeNameId("zu::containers::IInt8VectorObject") == 0x2a1c3b39);
static_assert(TypeNameId("zu::containers::IDoubleVectorObject") == 0x144a4673);

// Every name the system labels values with. The XOR fold is weak, so a new name must be added here and
// must not collide with any other.
constexpr std::array<std::string_view, 37> kSystemTypeNames{"bool",
                                                            "int8_t",
                                                            "uint8_t",
                                                            "int16_t",
                                                            "uint16_t",
                                                            "int32_t",
                                                            "uint32_t",
                                                            "int64_t",
                                                            "uint64_t",
                                                            "float",
                                                            "double",
                                                            "bool*",
                                                            "int8_t*",
                                                            "uint8_t*",
                                                            "int16_t*",
                                                            "uint16_t*",
                                                            "int32_t*",
                                                            "uint32_t*",
                                                            "int64_t*",
                                                            "uint64_t*",
                                                            "float*",
                                                            "double*",
                                                            "zu::containers::IStringObject",
                                                            "zu::containers::IInt8VectorObject",
                                                            "zu::containers::IInt16VectorObject",
                                                            "zu::containers::IUInt16VectorObject",
                                                            "zu::containers::IInt32VectorObject",
                                                            "zu::containers::IUInt32VectorObject",
                                                            "zu::containers::IInt64VectorObject",
                                                            "zu::containers::IUInt64VectorObject",
                                                            "zu::containers::IFloatVectorObject",
                                                            "zu::containers::IDoubleVectorObject",
                                                            "zu::containers::ITypelessVectorObject",
                                                            "zu::containers::ICompoundObject",
                                                            "void",
                                                            "zu::containers::IUniqueTypelessObject",
                                                            "zu::containers::ISharedTypelessObject"};

// Each pair is compared once, with j starting after i. For 37 names that is 37 × 36 / 2 = 666
// comparisons. All of them run inside the static_assert, so the function must stay constexpr.
constexpr bool AllIdsDistinct()
{
    for (std::size_t i = 0; i < kSystemTypeNames.size(); ++i)
    {
        for (std::size_t j = i + 1; j < kSystemTypeNames.size(); ++j)
        {
            if (TypeNameId(kSystemTypeNames[i]) == TypeNameId(kSystemTypeNames[j]))
            {
                // One shared id between any two names is enough to fail the static_assert below.
                return false;
            }
        }
    }
    return true;
}
static_assert(AllIdsDistinct(), "two type names of the system share an id");

// Two calls to TypeInfoOf for one type give the same address in this binary, and the record's id
// is the compile-time TypeNameId of its name, the value pinned above.
TEST(TypeIdentity, RecordIsOneStaticPerTypeWithNameAndId)
{
    const utility::TypeInfo& record = TypeInfoOf<ICompoundObject>();
    EXPECT_EQ(&record, &TypeInfoOf<ICompoundObject>());
    EXPECT_STREQ(record.name, "zu::containers::ICompoundObject");
    EXPECT_EQ(record.id, 0x780c0032u);
    // void has a record too; the typeless objects use it as the label of an empty value.
    EXPECT_STREQ(TypeInfoOf<void>().name, "void");
}

// IUInt8VectorObject carries IInt8VectorObject's name, and so its id, while keeping a distinct
// record. Anything that goes by id or name cannot tell the two apart.
TEST(TypeIdentity, UnsignedByteVectorHasOwnRecordWithSignedName)
{
    const utility::TypeInfo& unsignedRecord = TypeInfoOf<IUInt8VectorObject>();
    const utility::TypeInfo& signedRecord = TypeInfoOf<IInt8VectorObject>();
    EXPECT_NE(&unsignedRecord, &signedRecord);
    EXPECT_EQ(unsignedRecord.id, signedRecord.id);
    EXPECT_STREQ(unsignedRecord.name, "zu::containers::IInt8VectorObject");
}

TEST(TypeIdentity, ObjectsReportTheirInterfaceIdentity)
{
    struct Case
    {
        OwnedPtr<utility::IObject> object;
        const char* name;
    };
    // Each allocator's object must report its interface's name. The trivial and non-trivial unique
    // objects both report IUniqueTypelessObject, and the unsigned 8-bit vector reports the signed
    // one's name, while the unsigned 64-bit vector keeps its own.
    Case cases[] = {
        {OwnedPtr<utility::IObject>(ZuCompoundObjectAllocator()), "zu::containers::ICompoundObject"},
        {OwnedPtr<utility::IObject>(ZuStringObjectAllocator()), "zu::containers::IStringObject"},
        {OwnedPtr<utility::IObject>(ZuTypelessVectorObjectAllocator()),
         "zu::containers::ITypelessVectorObject"},
        {OwnedPtr<utility::IObject>(ZuSharedTypelessObjectAllocator()),
         "zu::containers::ISharedTypelessObject"},
        {OwnedPtr<utility::IObject>(ZuUniqueTypelessNonTrivialObjectAllocator()),
         "zu::containers::IUniqueTypelessObject"},
        {OwnedPtr<utility::IObject>(ZuUniqueTypelessTrivialObjectAllocator_12()),
         "zu::containers::IUniqueTypelessObject"},
        {OwnedPtr<utility::IObject>(ZuUInt8VectorObjectAllocator()), "zu::containers::IInt8VectorObject"},
        {OwnedPtr<utility::IObject>(ZuUInt64VectorObjectAllocator()), "zu::containers::IUInt64VectorObject"},
    };
    for (const Case& c : cases)
    {
        // SCOPED_TRACE adds the case name to any failure inside the loop, because those failures
        // would otherwise all point at the same lines.
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.object->GetTypeInfo().name, c.name);
        // Checking the id against TypeNameId of the expected name catches a record whose id was
        // derived from a different string.
        EXPECT_EQ(c.object->GetTypeInfo().id, TypeNameId(c.name));
    }
}

} // namespace
} // namespace zu::containers::test
