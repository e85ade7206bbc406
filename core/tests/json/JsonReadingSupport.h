/*
 * Helpers for JSON reading tests: build plain values, typed vectors and compound objects through
 * the Zu*Allocator functions, read members back by path, and build expected log records for the
 * ReadJson context. A value from MakePlainValue goes into a compound through SetMember. Member,
 * MemberAs, MemberElements and TypeNameOf then fetch it by a path such as "start/hours".
 * TypeNameOf gives "<missing>" when no member is found.
 */
#pragma once

#include "containers/Builders.h"
#include "containers/Cast.h"
#include "containers/PlainTypeNames.h"
#include "containers/ValueAccess.h"
#include "containers/VectorView.h"
#include "json/JsonContainerValues.h"
#include "json/JsonReading.h"

#include "zu/testing/LogCapture.h"

#include <cstring>
#include <string>
#include <vector>

namespace zu::testing
{

using zu::containers::ICompoundObject;
using zu::containers::ISharedTypelessObject;
using zu::containers::IUniqueTypelessObject;
using zu::utility::OwnedPtr;

/// A trivial unique value of a plain type.
template <class T>
OwnedPtr<IUniqueTypelessObject> MakePlainValue(T plain)
{
    OwnedPtr<IUniqueTypelessObject> value;
    // The allocator is picked by sizeof(T) alone: 1, 2 and 4 bytes take the matching trivial
    // object and every other size takes the 8-byte one. So float uses _4 and double uses _8.
    if constexpr (sizeof(T) == 1)
        value.reset(ZuUniqueTypelessTrivialObjectAllocator_1());
    else if constexpr (sizeof(T) == 2)
        value.reset(ZuUniqueTypelessTrivialObjectAllocator_2());
    else if constexpr (sizeof(T) == 4)
        value.reset(ZuUniqueTypelessTrivialObjectAllocator_4());
    else
        value.reset(ZuUniqueTypelessTrivialObjectAllocator_8());
    // Raw bytes are copied first, then the type info from T is attached. The value's type
    // therefore comes from T, not from the allocator.
    std::memcpy(value->GetData(), &plain, sizeof(T));
    value->SetValueTypeInfo(zu::utility::TypeInfoOf<T>());
    return value;
}

/// A new empty typed vector of element type E.
template <class E>
zu::containers::ITypedVectorObject<E>* NewTypedVector()
{
    // An E matching none of the listed types falls through to the double vector.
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

/// Stores `value` as the member `name` of the compound.
inline void SetMember(ICompoundObject& compound, const char* name, OwnedPtr<IUniqueTypelessObject> value)
{
    // Set takes a shared object, so the unique value is first wrapped by MakeSharedPayload.
    const auto shared = zu::utility::MakeSharedPayload(std::move(value));
    compound.Set(name, shared.get(), true);
}

inline OwnedPtr<ICompoundObject> NewCompound()
{
    return OwnedPtr<ICompoundObject>(ZuCompoundObjectAllocator());
}

inline OwnedPtr<ISharedTypelessObject> Member(const ICompoundObject& compound, const char* path)
{
    // The returned OwnedPtr owns what Get returns; a path with no member gives an empty pointer,
    // which TypeNameOf tests.
    return OwnedPtr<ISharedTypelessObject>(compound.Get(path));
}

inline std::string TypeNameOf(const ICompoundObject& compound, const char* path)
{
    const auto member = Member(compound, path);
    return member ? member->GetValueTypeInfo().name : "<missing>";
}

template <class T>
T MemberAs(const ICompoundObject& compound, const char* path)
{
    const auto member = Member(compound, path);
    return zu::containers::Cast<T>(member.get());
}

template <class E>
std::vector<E> MemberElements(const ICompoundObject& compound, const char* path)
{
    const auto member = Member(compound, path);
    // The elements are copied into a std::vector, so the result does not depend on `member`, which
    // is released on return.
    const auto elements = zu::containers::VectorElements<E>(*member);
    return std::vector<E>(elements.begin(), elements.end());
}

inline CapturedLog ReadJsonError(std::string message)
{
    // The level, the fixed context and the message must all match for a captured record to compare
    // equal.
    return {zu::log::Level::Error, "zu::utility::ReadJson", std::move(message)};
}

inline CapturedLog ReadJsonWarning(std::string message)
{
    return {zu::log::Level::Warning, "zu::utility::ReadJson", std::move(message)};
}

} // namespace zu::testing
