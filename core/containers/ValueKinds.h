#pragma once

#include "containers/PlainTypeNames.h"
#include "zu/containers/Containers.h"

#include <cstdint>

// The value kinds of the type switches, in the order in which the switches test them. A kind is
// recognised by the id of this library's record of its type; names are never compared.
namespace zu::containers::kind
{

template <class T>
struct Scalar
{
    using Type = T;
};

template <class T>
struct Pointer
{
    using Type = T*;
};

struct Text
{
    using Type = IStringObject;
};

// A typed vector of element type E. The unsigned 8-bit vector carries the signed one's identity, so
// Vector<int8_t> serves both and Vector<uint8_t>, tested later with the same id, is never reached.
template <class E>
struct Vector
{
    using Type = ITypedVectorObject<E>;
};

struct Compound
{
    using Type = ICompoundObject;
};

struct TypelessVector
{
    using Type = ITypelessVectorObject;
};

template <class Kind>
std::uint32_t Id()
{
    return utility::TypeInfoOf<typename Kind::Type>().id;
}

template <class... Kinds>
struct List
{
};

using ScalarKinds =
    List<Scalar<bool>, Scalar<uint8_t>, Scalar<uint16_t>, Scalar<uint32_t>, Scalar<uint64_t>, Scalar<int8_t>,
         Scalar<int16_t>, Scalar<int32_t>, Scalar<int64_t>, Scalar<float>, Scalar<double>>;

using PointerKinds = List<Pointer<bool>, Pointer<uint8_t>, Pointer<uint16_t>, Pointer<uint32_t>,
                          Pointer<uint64_t>, Pointer<int8_t>, Pointer<int16_t>, Pointer<int32_t>,
                          Pointer<int64_t>, Pointer<float>, Pointer<double>>;

using VectorKinds = List<Vector<int8_t>, Vector<int16_t>, Vector<int32_t>, Vector<int64_t>, Vector<uint8_t>,
                         Vector<uint16_t>, Vector<uint32_t>, Vector<uint64_t>, Vector<float>, Vector<double>>;

template <class... A, class... B, class... C>
List<A..., B..., Text, C..., Compound> Concatenate(List<A...>, List<B...>, List<C...>);

// The 34 kinds of the conversion switch.
using ConversionKinds = decltype(Concatenate(ScalarKinds{}, PointerKinds{}, VectorKinds{}));

} // namespace zu::containers::kind
