/*
 * Allocates values through the library's allocator functions and returns them as OwnedPtr.
 * MakeTrivial copies a plain value's bytes into sized storage, and MakeHolding stores an object
 * pointer. Share wraps a unique value in a shared one. The text, vector and compound helpers build
 * the object first and then pass it to MakeHolding. Each step releases ownership into the next
 * container, so only the outermost OwnedPtr holds the result.
 */
#pragma once

#include "containers/PlainTypeNames.h"
#include "zu/containers/Containers.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>

// Builds test values the way every library of the system represents them: plain values in trivial
// unique values of their size, objects in non-trivial unique values, shared values around either.
namespace zu::containers::test
{

using utility::OwnedPtr;

inline IUniqueTypelessObject* TrivialOfSize(std::size_t size)
{
    // Sizes other than 1, 2 or 4 take the 8-byte allocator, e.g. int64_t, double or a pointer on a
    // 64-bit build.
    switch (size)
    {
    case 1:
        return ZuUniqueTypelessTrivialObjectAllocator_1();
    case 2:
        return ZuUniqueTypelessTrivialObjectAllocator_2();
    case 4:
        return ZuUniqueTypelessTrivialObjectAllocator_4();
    default:
        return ZuUniqueTypelessTrivialObjectAllocator_8();
    }
}

// A trivial value of T's size holding `value`'s bytes, labelled with `type`.
template <class T>
OwnedPtr<IUniqueTypelessObject> MakeTrivial(T value, const utility::TypeInfo& type = utility::TypeInfoOf<T>())
{
    OwnedPtr<IUniqueTypelessObject> unique(TrivialOfSize(sizeof(T)));
    // Copies exactly sizeof(T) bytes. The label defaults to T's record, but a caller may pass
    // another; VisitTest labels int64_t bytes as int32_t*.
    std::memcpy(unique->GetData(), &value, sizeof(T));
    unique->SetValueTypeInfo(type);
    return unique;
}

// A non-trivial value holding `object`, labelled with I's record.
template <class I>
OwnedPtr<IUniqueTypelessObject> MakeHolding(OwnedPtr<I> object,
                                            const utility::TypeInfo& type = utility::TypeInfoOf<I>())
{
    OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    // After release, the value rather than the caller holds the object.
    unique->SetData(object.release());
    unique->SetValueTypeInfo(type);
    return unique;
}

inline OwnedPtr<ISharedTypelessObject> Share(OwnedPtr<IUniqueTypelessObject> unique)
{
    OwnedPtr<ISharedTypelessObject> shared(ZuSharedTypelessObjectAllocator());
    // The unique value becomes the shared value's payload and is no longer held by the argument.
    shared->SetPayload(unique.release());
    return shared;
}

inline OwnedPtr<IStringObject> MakeStringObjectWith(const std::string& text)
{
    OwnedPtr<IStringObject> object(ZuStringObjectAllocator());
    // Set receives a C string, so text after an embedded NUL is not passed.
    object->Set(text.c_str());
    return object;
}

inline OwnedPtr<IUniqueTypelessObject> MakeText(const std::string& text)
{
    return MakeHolding(MakeStringObjectWith(text));
}

template <class E>
ITypedVectorObject<E>* AllocateVector()
{
    // Picks the allocator for E at compile time; any type not matched above falls through to the
    // double allocator.
    if constexpr (std::is_same_v<E, int8_t>)
        return ZuInt8VectorObjectAllocator();
    else if constexpr (std::is_same_v<E, uint8_t>)
        return ZuUInt8VectorObjectAllocator();
    else if constexpr (std::is_same_v<E, int16_t>)
        return ZuInt16VectorObjectAllocator();
    else if constexpr (std::is_same_v<E, uint16_t>)
        return ZuUInt16VectorObjectAllocator();
    else if constexpr (std::is_same_v<E, int32_t>)
        return ZuInt32VectorObjectAllocator();
    else if constexpr (std::is_same_v<E, uint32_t>)
        return ZuUInt32VectorObjectAllocator();
    else if constexpr (std::is_same_v<E, int64_t>)
        return ZuInt64VectorObjectAllocator();
    else if constexpr (std::is_same_v<E, uint64_t>)
        return ZuUInt64VectorObjectAllocator();
    else if constexpr (std::is_same_v<E, float>)
        return ZuFloatVectorObjectAllocator();
    else
        return ZuDoubleVectorObjectAllocator();
}

template <class E>
OwnedPtr<ITypedVectorObject<E>> MakeVectorObject(std::initializer_list<E> elements)
{
    OwnedPtr<ITypedVectorObject<E>> vector(AllocateVector<E>());
    // Elements are pushed in list order, so index 0 is the first listed element.
    for (E element : elements)
    {
        vector->PushBack(element);
    }
    return vector;
}

template <class E>
OwnedPtr<IUniqueTypelessObject> MakeVector(std::initializer_list<E> elements)
{
    return MakeHolding(MakeVectorObject<E>(elements));
}

inline OwnedPtr<IUniqueTypelessObject> MakeCompoundHolding()
{
    return MakeHolding(OwnedPtr<ICompoundObject>(ZuCompoundObjectAllocator()));
}

inline OwnedPtr<IUniqueTypelessObject> MakeTypelessVectorHolding()
{
    return MakeHolding(OwnedPtr<ITypelessVectorObject>(ZuTypelessVectorObjectAllocator()));
}

} // namespace zu::containers::test
