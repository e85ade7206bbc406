/*
 * Declares the C-linkage factory functions that the containers library exports. There is one
 * function per container interface, one per numeric element type of the typed vectors, and several
 * variants for the trivial unique typeless object. extern "C" gives these functions unmangled
 * names, and ZU_CONTAINERS_API marks them with default visibility, while the rest of the library
 * stays hidden. Code outside the library can therefore make container objects only through these
 * functions or through operations of objects they return.
 */
#pragma once

#include "zu/containers/Export.h"
#include "zu/containers/ICompoundObject.h"
#include "zu/containers/ISharedTypelessObject.h"
#include "zu/containers/IStringObject.h"
#include "zu/containers/ITypedVectorObject.h"
#include "zu/containers/ITypelessVectorObject.h"
#include "zu/containers/IUniqueTypelessObject.h"

// The exported boundary of ZuContainersLib: every container object is made by one of these (or by an
// operation of an object they made). Each returns a new object owned by the caller, to be given back
// through Release; never null (std::bad_alloc when memory runs out).
extern "C"
{
    ZU_CONTAINERS_API zu::containers::ICompoundObject* ZuCompoundObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IStringObject* ZuStringObjectAllocator();

    // One function per alias in ITypedVectorObject.h, from 8-bit integers up to double.
    ZU_CONTAINERS_API zu::containers::IInt8VectorObject* ZuInt8VectorObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IUInt8VectorObject* ZuUInt8VectorObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IInt16VectorObject* ZuInt16VectorObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IUInt16VectorObject* ZuUInt16VectorObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IInt32VectorObject* ZuInt32VectorObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IUInt32VectorObject* ZuUInt32VectorObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IInt64VectorObject* ZuInt64VectorObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IUInt64VectorObject* ZuUInt64VectorObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IFloatVectorObject* ZuFloatVectorObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IDoubleVectorObject* ZuDoubleVectorObjectAllocator();

    ZU_CONTAINERS_API zu::containers::ITypelessVectorObject* ZuTypelessVectorObjectAllocator();
    // Makes a shared typeless object; its payload is given to it afterwards through SetPayload.
    ZU_CONTAINERS_API zu::containers::ISharedTypelessObject* ZuSharedTypelessObjectAllocator();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessNonTrivialObjectAllocator();

    // The trivial variants differ only by their numeric suffix, and each is a separate exported
    // symbol, so a caller picks the variant it needs by name.
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_1();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_2();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_4();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_8();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_12();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_16();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_20();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_24();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_28();
    ZU_CONTAINERS_API zu::containers::IUniqueTypelessObject* ZuUniqueTypelessTrivialObjectAllocator_32();
}
