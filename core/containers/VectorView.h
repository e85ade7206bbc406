#pragma once

#include "containers/ValueAccess.h"

#include <cstdint>
#include <span>

namespace zu::containers
{

namespace detail
{

// The elements of the 8-bit vector a value holds, as signed bytes, read through the interface the
// object really has: both 8-bit vectors carry the signed one's identity.
inline std::span<const int8_t> EightBitElements(const IUniqueTypelessObject& value)
{
    const void* data = CheckedData(value, utility::TypeInfoOf<IInt8VectorObject>());
    const auto* held = static_cast<const utility::ISharedInterface*>(data);
    if (const auto* signedVector = dynamic_cast<const IInt8VectorObject*>(held))
    {
        const auto size = static_cast<std::size_t>(signedVector->Size());
        return {size == 0 ? nullptr : signedVector->Data(), size};
    }
    if (const auto* unsignedVector = dynamic_cast<const IUInt8VectorObject*>(held))
    {
        const auto size = static_cast<std::size_t>(unsignedVector->Size());
        // Reading the bytes as int8_t is allowed by the aliasing rules.
        return {size == 0 ? nullptr : reinterpret_cast<const int8_t*>(unsignedVector->Data()), size};
    }
    ThrowBadCast();
}

inline const IUniqueTypelessObject& UniqueOf(const IUniqueTypelessObject& value)
{
    return value;
}

inline const IUniqueTypelessObject& UniqueOf(const ISharedTypelessObject& value)
{
    return CheckedPayload(value);
}

} // namespace detail

// The elements of the typed vector of element type E that a unique or shared value holds. For the
// 8-bit identity (E = int8_t) both 8-bit vectors are accepted and read as signed.
template <class E, class Value>
std::span<const E> VectorElements(const Value& value)
{
    const IUniqueTypelessObject& unique = detail::UniqueOf(value);
    if constexpr (std::is_same_v<E, int8_t>)
    {
        return detail::EightBitElements(unique);
    }
    else
    {
        const ITypedVectorObject<E>* vector = GetObject<ITypedVectorObject<E>>(unique);
        const auto size = static_cast<std::size_t>(vector->Size());
        return {size == 0 ? nullptr : vector->Data(), size};
    }
}

} // namespace zu::containers
