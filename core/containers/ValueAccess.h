#pragma once

#include "containers/BadCast.h"
#include "containers/PlainTypeNames.h"
#include "zu/containers/Containers.h"

#include <type_traits>

// Checked typed access to the value a typeless object holds. The value's type id is compared with this
// library's own record of the requested type; nothing is ever converted here.
namespace zu::containers
{

namespace detail
{

template <class I>
constexpr bool isEightBitVector =
    std::is_same_v<I, IInt8VectorObject> || std::is_same_v<I, IUInt8VectorObject>;

template <class I>
using EightBitSibling =
    std::conditional_t<std::is_same_v<I, IInt8VectorObject>, IUInt8VectorObject, IInt8VectorObject>;

// The two 8-bit vectors share one identity, so a value labelled as one may hold the other. Both have the
// same layout; the object is handed on as the interface that was asked for. Member calls through the
// result are formally calls on another class, which UBSan's vptr check reports: callers inside this
// layer read such vectors through the interface the object really has (see VectorView.h).
template <class I>
__attribute__((no_sanitize("vptr"))) I* AsSiblingInterface(EightBitSibling<I>* sibling)
{
    return static_cast<I*>(static_cast<void*>(sibling));
}

// The stored data of a unique value whose type id matches; a value that matches but stores nothing
// (a non-trivial value without object) is refused instead of handing out null.
inline void* CheckedData(const IUniqueTypelessObject& value, const utility::TypeInfo& requested)
{
    if (value.GetValueTypeInfo().id != requested.id)
    {
        ThrowBadCast();
    }
    const void* data = value.GetData();
    if (data == nullptr)
    {
        ThrowBadCast();
    }
    return const_cast<void*>(data);
}

template <class I>
I* HeldObjectAs(void* data)
{
    auto* held = static_cast<utility::ISharedInterface*>(data);
    if (I* typed = dynamic_cast<I*>(held))
    {
        return typed;
    }
    if constexpr (isEightBitVector<I>)
    {
        if (auto* sibling = dynamic_cast<EightBitSibling<I>*>(held))
        {
            return AsSiblingInterface<I>(sibling);
        }
    }
    ThrowBadCast();
}

template <class Shared>
auto& CheckedPayload(Shared& value)
{
    auto* payload = value.GetPayload();
    if (payload == nullptr)
    {
        ThrowBadCast();
    }
    return *payload;
}

} // namespace detail

// A pointer to the plain value (or stored raw pointer) of type T inside a unique value.
template <class T>
T* GetValue(IUniqueTypelessObject& value)
{
    return static_cast<T*>(detail::CheckedData(value, utility::TypeInfoOf<T>()));
}

template <class T>
const T* GetValue(const IUniqueTypelessObject& value)
{
    return static_cast<const T*>(detail::CheckedData(value, utility::TypeInfoOf<T>()));
}

// The same on a shared value's payload; a shared value without payload is refused.
template <class T>
T* GetValue(ISharedTypelessObject& value)
{
    return GetValue<T>(detail::CheckedPayload(value));
}

template <class T>
const T* GetValue(const ISharedTypelessObject& value)
{
    return GetValue<T>(detail::CheckedPayload(value));
}

// The container object of interface I held by a unique value, borrowed from the value.
template <class I>
I* GetObject(IUniqueTypelessObject& value)
{
    return detail::HeldObjectAs<I>(detail::CheckedData(value, utility::TypeInfoOf<I>()));
}

template <class I>
const I* GetObject(const IUniqueTypelessObject& value)
{
    return detail::HeldObjectAs<I>(detail::CheckedData(value, utility::TypeInfoOf<I>()));
}

template <class I>
I* GetObject(ISharedTypelessObject& value)
{
    return GetObject<I>(detail::CheckedPayload(value));
}

template <class I>
const I* GetObject(const ISharedTypelessObject& value)
{
    return GetObject<I>(detail::CheckedPayload(value));
}

// A new unique value holding `vector`, labelled as a list of values; null for a null vector. The
// caller's pointer is emptied only once the value exists, so a failed allocation leaves it in place.
utility::OwnedPtr<IUniqueTypelessObject>
MakeTypelessVectorValue(utility::OwnedPtr<ITypelessVectorObject>&& vector);

} // namespace zu::containers
