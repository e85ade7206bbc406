/*
 * Exported factories, one per concrete container class and one per inline size of the trivial
 * typeless value. Each allocates a fresh, empty object with plain new, so running out of memory
 * throws std::bad_alloc instead of returning null. The caller owns the result and gives it back
 * through Release, never by delete, so it is destroyed by the same library that allocated it. The
 * factories keep no state, so they can be called in any order.
 */
#include "zu/containers/Allocators.h"

#include "CompoundObject.h"
#include "SharedTypelessObject.h"
#include "StringObject.h"
#include "TypedVectorObject.h"
#include "TypelessVectorObject.h"
#include "UniqueTypelessNonTrivialObject.h"
#include "UniqueTypelessTrivialObject.h"

using namespace zu::containers;

// Every object is returned through its kind's interface, a single inheritance chain away from IObject
// and ISharedInterface, so all three pointers share one address.

ICompoundObject* ZuCompoundObjectAllocator()
{
    // Starts with no members; MakeNestedLevel also builds each nested level of a compound object
    // through this export.
    return new CompoundObject();
}

IStringObject* ZuStringObjectAllocator()
{
    return new StringObject();
}

// Vectors remember the export that made them; NewInstance calls it again.
IInt8VectorObject* ZuInt8VectorObjectAllocator()
{
    // Passing the function's own address keeps the element type across NewInstance: an int8
    // vector's new instance is again an int8 vector.
    return new TypedVectorObject<std::int8_t>(&ZuInt8VectorObjectAllocator);
}

IUInt8VectorObject* ZuUInt8VectorObjectAllocator()
{
    return new TypedVectorObject<std::uint8_t>(&ZuUInt8VectorObjectAllocator);
}

IInt16VectorObject* ZuInt16VectorObjectAllocator()
{
    return new TypedVectorObject<std::int16_t>(&ZuInt16VectorObjectAllocator);
}

IUInt16VectorObject* ZuUInt16VectorObjectAllocator()
{
    return new TypedVectorObject<std::uint16_t>(&ZuUInt16VectorObjectAllocator);
}

IInt32VectorObject* ZuInt32VectorObjectAllocator()
{
    return new TypedVectorObject<std::int32_t>(&ZuInt32VectorObjectAllocator);
}

IUInt32VectorObject* ZuUInt32VectorObjectAllocator()
{
    return new TypedVectorObject<std::uint32_t>(&ZuUInt32VectorObjectAllocator);
}

IInt64VectorObject* ZuInt64VectorObjectAllocator()
{
    return new TypedVectorObject<std::int64_t>(&ZuInt64VectorObjectAllocator);
}

IUInt64VectorObject* ZuUInt64VectorObjectAllocator()
{
    return new TypedVectorObject<std::uint64_t>(&ZuUInt64VectorObjectAllocator);
}

IFloatVectorObject* ZuFloatVectorObjectAllocator()
{
    return new TypedVectorObject<float>(&ZuFloatVectorObjectAllocator);
}

IDoubleVectorObject* ZuDoubleVectorObjectAllocator()
{
    return new TypedVectorObject<double>(&ZuDoubleVectorObjectAllocator);
}

ITypelessVectorObject* ZuTypelessVectorObjectAllocator()
{
    return new TypelessVectorObject(&ZuTypelessVectorObjectAllocator);
}

ISharedTypelessObject* ZuSharedTypelessObjectAllocator()
{
    // Starts with no payload; SetPayload or CopyFrom gives it one.
    return new SharedTypelessObject();
}

IUniqueTypelessObject* ZuUniqueTypelessNonTrivialObjectAllocator()
{
    // Starts empty; MakeNestedLevel fills it with a compound object and labels it with
    // ICompoundObject's record.
    return new UniqueTypelessNonTrivialObject();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_1()
{
    // N is fixed by the template argument of each export, so the inline size is chosen by which
    // export is called: the _12 export gives 12 bytes.
    return new UniqueTypelessTrivialObject<1>();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_2()
{
    return new UniqueTypelessTrivialObject<2>();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_4()
{
    return new UniqueTypelessTrivialObject<4>();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_8()
{
    return new UniqueTypelessTrivialObject<8>();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_12()
{
    return new UniqueTypelessTrivialObject<12>();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_16()
{
    return new UniqueTypelessTrivialObject<16>();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_20()
{
    return new UniqueTypelessTrivialObject<20>();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_24()
{
    return new UniqueTypelessTrivialObject<24>();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_28()
{
    return new UniqueTypelessTrivialObject<28>();
}

IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_32()
{
    return new UniqueTypelessTrivialObject<32>();
}
