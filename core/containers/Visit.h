#pragma once

#include "containers/ValueAccess.h"
#include "containers/ValueKinds.h"

#include <cstdint>
#include <type_traits>

// Hands the stored value of a typeless value, writable, to the visitor operation of its kind: the way
// an existing value of fixed type is filled in place (the JSON reader's JsonValueReader is such a
// visitor). A visitor offers ReadBool, ReadUInt8 ... ReadDouble (scalar by reference), ReadString,
// ReadInt8Vector ... ReadDoubleVector, ReadCompound and ReadTypelessVector (object by reference), each
// returning bool, and a public `bool success` result flag.
//
// How a visit reports: for the scalars, the 8-bit vector, the compound and the list of values it
// answers the operation's result; for the text and the other vectors it stores the operation's result
// in the visitor's `success` and answers true. Kinds without an operation (pointer kinds, "void", any
// other type) answer false and call nothing.
namespace zu::containers
{

namespace detail
{

template <class E>
concept EightBitElement = std::is_same_v<E, int8_t> || std::is_same_v<E, uint8_t>;

template <class S, class Visitor>
bool CallScalarOperation(Visitor& visitor, S& value)
{
    if constexpr (std::is_same_v<S, bool>)
        return visitor.ReadBool(value);
    else if constexpr (std::is_same_v<S, uint8_t>)
        return visitor.ReadUInt8(value);
    else if constexpr (std::is_same_v<S, uint16_t>)
        return visitor.ReadUInt16(value);
    else if constexpr (std::is_same_v<S, uint32_t>)
        return visitor.ReadUInt32(value);
    else if constexpr (std::is_same_v<S, uint64_t>)
        return visitor.ReadUInt64(value);
    else if constexpr (std::is_same_v<S, int8_t>)
        return visitor.ReadInt8(value);
    else if constexpr (std::is_same_v<S, int16_t>)
        return visitor.ReadInt16(value);
    else if constexpr (std::is_same_v<S, int32_t>)
        return visitor.ReadInt32(value);
    else if constexpr (std::is_same_v<S, int64_t>)
        return visitor.ReadInt64(value);
    else if constexpr (std::is_same_v<S, float>)
        return visitor.ReadFloat(value);
    else
        return visitor.ReadDouble(value);
}

template <class E, class Visitor>
bool CallVectorOperation(Visitor& visitor, ITypedVectorObject<E>& vector)
{
    if constexpr (std::is_same_v<E, int16_t>)
        return visitor.ReadInt16Vector(vector);
    else if constexpr (std::is_same_v<E, int32_t>)
        return visitor.ReadInt32Vector(vector);
    else if constexpr (std::is_same_v<E, int64_t>)
        return visitor.ReadInt64Vector(vector);
    else if constexpr (std::is_same_v<E, uint16_t>)
        return visitor.ReadUInt16Vector(vector);
    else if constexpr (std::is_same_v<E, uint32_t>)
        return visitor.ReadUInt32Vector(vector);
    else if constexpr (std::is_same_v<E, uint64_t>)
        return visitor.ReadUInt64Vector(vector);
    else if constexpr (std::is_same_v<E, float>)
        return visitor.ReadFloatVector(vector);
    else
        return visitor.ReadDoubleVector(vector);
}

template <class S, class Source, class Visitor>
bool VisitKind(kind::Scalar<S>, Source& source, Visitor& visitor)
{
    return CallScalarOperation(visitor, *GetValue<S>(source));
}

template <class Source, class Visitor>
bool VisitKind(kind::Text, Source& source, Visitor& visitor)
{
    visitor.success = visitor.ReadString(*GetObject<IStringObject>(source));
    return true;
}

// Both 8-bit vectors go to ReadInt8Vector, an unsigned one handed on as the signed interface.
template <EightBitElement E, class Source, class Visitor>
__attribute__((no_sanitize("vptr"))) bool VisitKind(kind::Vector<E>, Source& source, Visitor& visitor)
{
    return visitor.ReadInt8Vector(*GetObject<IInt8VectorObject>(source));
}

template <class E, class Source, class Visitor>
bool VisitKind(kind::Vector<E>, Source& source, Visitor& visitor)
{
    visitor.success = CallVectorOperation(visitor, *GetObject<ITypedVectorObject<E>>(source));
    return true;
}

template <class Source, class Visitor>
bool VisitKind(kind::Compound, Source& source, Visitor& visitor)
{
    return visitor.ReadCompound(*GetObject<ICompoundObject>(source));
}

template <class Source, class Visitor>
bool VisitKind(kind::TypelessVector, Source& source, Visitor& visitor)
{
    return visitor.ReadTypelessVector(*GetObject<ITypelessVectorObject>(source));
}

template <class Source, class Visitor, class... Kinds>
bool RunVisit(Source& source, std::uint32_t id, Visitor& visitor, kind::List<Kinds...>)
{
    bool handled = false;
    (void)((id == kind::Id<Kinds>() ? (handled = VisitKind(Kinds{}, source, visitor), true) : false) || ...);
    return handled;
}

template <class... A, class... B>
kind::List<A..., kind::Text, B..., kind::Compound, kind::TypelessVector> VisitKindsOf(kind::List<A...>,
                                                                                      kind::List<B...>);

// The 24 kinds of the visit, in the order they are tested.
using VisitKinds = decltype(VisitKindsOf(kind::ScalarKinds{}, kind::VectorKinds{}));

} // namespace detail

// Visits a uniquely held value whose value type id the caller has read.
template <class Visitor>
bool VisitUnique(IUniqueTypelessObject& source, std::uint32_t id, Visitor& visitor)
{
    return detail::RunVisit(source, id, visitor, detail::VisitKinds{});
}

// Visits a shared value's payload.
template <class Visitor>
bool VisitShared(ISharedTypelessObject& source, std::uint32_t id, Visitor& visitor)
{
    return detail::RunVisit(source, id, visitor, detail::VisitKinds{});
}

} // namespace zu::containers
