#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "zu/containers/Containers.h"

// The plain types the tests label values with. Each library names the plain types it uses; these mirror
// the names every library of the system uses.
ZU_DEFINE_TYPE_NAME(bool, "bool");
ZU_DEFINE_TYPE_NAME(std::int32_t, "int32_t");
ZU_DEFINE_TYPE_NAME(std::int64_t, "int64_t");
ZU_DEFINE_TYPE_NAME(double, "double");

namespace zu::containers::test
{

using utility::OwnedPtr;

inline OwnedPtr<IUniqueTypelessObject> NewTrivial(std::size_t size)
{
    switch (size)
    {
    case 1:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_1());
    case 2:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_2());
    case 4:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_4());
    case 8:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_8());
    case 12:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_12());
    case 16:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_16());
    case 20:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_20());
    case 24:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_24());
    case 28:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_28());
    case 32:
        return OwnedPtr<IUniqueTypelessObject>(ZuUniqueTypelessTrivialObjectAllocator_32());
    }
    throw std::invalid_argument("no trivial object of that size");
}

// A plain value as the system represents it: a trivial unique object of the value's size.
template <typename T>
OwnedPtr<IUniqueTypelessObject> MakeUnique(T value)
{
    OwnedPtr<IUniqueTypelessObject> unique = NewTrivial(sizeof(T));
    std::memcpy(unique->GetData(), &value, sizeof(T));
    unique->SetValueTypeInfo(utility::TypeInfoOf<T>());
    return unique;
}

inline OwnedPtr<ISharedTypelessObject> Shared(OwnedPtr<IUniqueTypelessObject> payload)
{
    OwnedPtr<ISharedTypelessObject> shared(ZuSharedTypelessObjectAllocator());
    shared->SetPayload(payload.release());
    return shared;
}

template <typename T>
OwnedPtr<ISharedTypelessObject> MakeValue(T value)
{
    return Shared(MakeUnique(value));
}

// A non-trivial unique value holding `object`, labelled with I's record.
template <class I>
OwnedPtr<IUniqueTypelessObject> Hold(OwnedPtr<I> object)
{
    OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    unique->SetData(object.release());
    unique->SetValueTypeInfo(utility::TypeInfoOf<I>());
    return unique;
}

inline OwnedPtr<IStringObject> MakeText(const char* text)
{
    OwnedPtr<IStringObject> string(ZuStringObjectAllocator());
    string->Set(text);
    return string;
}

inline OwnedPtr<ISharedTypelessObject> MakeTextValue(const char* text)
{
    return Shared(Hold(MakeText(text)));
}

template <typename T>
T Read(const IUniqueTypelessObject& unique)
{
    T value;
    std::memcpy(&value, unique.GetData(), sizeof(T));
    return value;
}

template <typename T>
T Read(const ISharedTypelessObject& shared)
{
    return Read<T>(*shared.GetPayload());
}

// The object a non-trivial value holds, seen through its interface.
template <class I>
const I* Held(const ISharedTypelessObject& shared)
{
    return dynamic_cast<const I*>(
        static_cast<const utility::ISharedInterface*>(shared.GetPayload()->GetData()));
}

} // namespace zu::containers::test
