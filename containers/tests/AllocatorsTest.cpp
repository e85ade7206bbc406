/*
 * Checks each exported allocator against the object contract. Each must give a distinct new
 * object, with IObject at the same address as ISharedInterface, and must report the expected type
 * name. Fresh objects must equal each other and themselves, self-copy must succeed and null must
 * be refused, and NewInstance must keep the type id. Two further tests follow NewInstance of an
 * unsigned 16-bit vector and the starting state of the 32-byte trivial value.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TestValues.h"

namespace zu::containers::test
{
namespace
{

// One table row: the export's name for tracing, a call that makes an object, and the type name
// that object must report.
struct Export
{
    const char* name;
    // Hides each export's own return type so that all rows fit in one array.
    std::function<utility::ISharedInterface*()> allocate;
    const char* identity;
};

template <class I>
Export Make(const char* name, I* (*allocate)(), const char* identity)
{
    // The interface pointer converts to ISharedInterface along one inheritance chain: same address.
    return {name, [allocate] { return static_cast<utility::ISharedInterface*>(allocate()); }, identity};
}

// The unsigned 8-bit export is expected to report the signed 8-bit name, and every unique typeless
// export, trivial or not, reports IUniqueTypelessObject.
const Export kExports[] = {
    Make("ZuCompoundObjectAllocator", &ZuCompoundObjectAllocator, "zu::containers::ICompoundObject"),
    Make("ZuStringObjectAllocator", &ZuStringObjectAllocator, "zu::containers::IStringObject"),
    Make("ZuInt8VectorObjectAllocator", &ZuInt8VectorObjectAllocator, "zu::containers::IInt8VectorObject"),
    Make("ZuUInt8VectorObjectAllocator", &ZuUInt8VectorObjectAllocator, "zu::containers::IInt8VectorObject"),
    Make("ZuInt16VectorObjectAllocator", &ZuInt16VectorObjectAllocator, "zu::containers::IInt16VectorObject"),
    Make("ZuUInt16VectorObjectAllocator", &ZuUInt16VectorObjectAllocator,
         "zu::containers::IUInt16VectorObject"),
    Make("ZuInt32VectorObjectAllocator", &ZuInt32VectorObjectAllocator, "zu::containers::IInt32VectorObject"),
    Make("ZuUInt32VectorObjectAllocator", &ZuUInt32VectorObjectAllocator,
         "zu::containers::IUInt32VectorObject"),
    Make("ZuInt64VectorObjectAllocator", &ZuInt64VectorObjectAllocator, "zu::containers::IInt64VectorObject"),
    Make("ZuUInt64VectorObjectAllocator", &ZuUInt64VectorObjectAllocator,
         "zu::containers::IUInt64VectorObject"),
    Make("ZuFloatVectorObjectAllocator", &ZuFloatVectorObjectAllocator, "zu::containers::IFloatVectorObject"),
    Make("ZuDoubleVectorObjectAllocator", &ZuDoubleVectorObjectAllocator,
         "zu::containers::IDoubleVectorObject"),
    Make("ZuTypelessVectorObjectAllocator", &ZuTypelessVectorObjectAllocator,
         "zu::containers::ITypelessVectorObject"),
    Make("ZuSharedTypelessObjectAllocator", &ZuSharedTypelessObjectAllocator,
         "zu::containers::ISharedTypelessObject"),
    Make("ZuUniqueTypelessNonTrivialObjectAllocator", &ZuUniqueTypelessNonTrivialObjectAllocator,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_1", &ZuUniqueTypelessTrivialObjectAllocator_1,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_2", &ZuUniqueTypelessTrivialObjectAllocator_2,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_4", &ZuUniqueTypelessTrivialObjectAllocator_4,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_8", &ZuUniqueTypelessTrivialObjectAllocator_8,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_12", &ZuUniqueTypelessTrivialObjectAllocator_12,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_16", &ZuUniqueTypelessTrivialObjectAllocator_16,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_20", &ZuUniqueTypelessTrivialObjectAllocator_20,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_24", &ZuUniqueTypelessTrivialObjectAllocator_24,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_28", &ZuUniqueTypelessTrivialObjectAllocator_28,
         "zu::containers::IUniqueTypelessObject"),
    Make("ZuUniqueTypelessTrivialObjectAllocator_32", &ZuUniqueTypelessTrivialObjectAllocator_32,
         "zu::containers::IUniqueTypelessObject"),
};

TEST(Allocators, EveryExportGivesADistinctNewObjectOfItsKind)
{
    for (const Export& e : kExports)
    {
        // Names the failing export in any message below.
        SCOPED_TRACE(e.name);
        OwnedPtr<utility::ISharedInterface> first(e.allocate());
        OwnedPtr<utility::ISharedInterface> second(e.allocate());
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first.get(), second.get());
        const auto* object = dynamic_cast<const utility::IObject*>(first.get());
        ASSERT_NE(object, nullptr);
        // The IObject view must have exactly the address of the ISharedInterface view.
        EXPECT_EQ(static_cast<const void*>(object), static_cast<const void*>(first.get()));
        EXPECT_STREQ(object->GetTypeInfo().name, e.identity);
        // Fresh objects match each other: empty text, empty vectors, and typeless values labelled
        // void with zero bytes or nothing held.
        EXPECT_TRUE(object->Equals(dynamic_cast<const utility::IObject*>(second.get()))) << "both are new";
        EXPECT_TRUE(object->Equals(object));
        EXPECT_FALSE(object->Equals(nullptr));
        auto* writable = dynamic_cast<utility::IObject*>(first.get());
        // Copying from itself hits each implementation's early self check and succeeds.
        EXPECT_TRUE(writable->CopyFrom(object));
        // Null fails every dynamic_cast, so each CopyFrom returns false.
        EXPECT_FALSE(writable->CopyFrom(nullptr));

        const OwnedPtr<utility::IObject> fresh(object->NewInstance());
        ASSERT_NE(fresh, nullptr);
        // Identity is compared through the records' id fields.
        EXPECT_EQ(fresh->GetTypeInfo().id, object->GetTypeInfo().id);
    }
}

TEST(Allocators, NewInstanceOfAnUnsigned16BitVectorIsOneAgain)
{
    // NewInstance goes through the stored allocator, so the fresh object must again be an unsigned
    // 16-bit vector.
    const OwnedPtr<IUInt16VectorObject> vector(ZuUInt16VectorObjectAllocator());
    vector->PushBack(65535);
    const OwnedPtr<utility::IObject> fresh(vector->NewInstance());
    auto* freshVector = dynamic_cast<IUInt16VectorObject*>(fresh.get());
    ASSERT_NE(freshVector, nullptr);
    EXPECT_EQ(freshVector->Size(), 0u);
    // Both sides are the same class, so the copy is accepted, and 65535 survives because the
    // element is unsigned 16-bit.
    EXPECT_TRUE(freshVector->CopyFrom(vector.get()));
    EXPECT_EQ(freshVector->Get(0), 65535);
}

TEST(Allocators, LargestTrivialObjectOffers32ZeroBytesLabelledVoid)
{
    const OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessTrivialObjectAllocator_32());
    const auto* bytes = static_cast<const unsigned char*>(unique->GetData());
    // All 32 bytes start zeroed, and the label starts as the void record.
    EXPECT_EQ(std::string(bytes, bytes + 32), std::string(32, '\0'));
    EXPECT_STREQ(unique->GetValueTypeInfo().name, "void");
}

} // namespace
} // namespace zu::containers::test
