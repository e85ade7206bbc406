/*
 * Implements unique typeless values that keep N bytes inline, for the ten sizes instantiated at
 * the end. Copying takes the bytes and the type label from a value of the same size, or from a
 * shared value's payload. Equality compares the label's id and all N bytes. No object can be held
 * here: SetData releases whatever it is given, and NewInstance goes through the exported allocator
 * of the same size.
 */
#include "UniqueTypelessTrivialObject.h"

#include <cstring>

#include "TypelessPayload.h"
#include "zu/containers/Allocators.h"

namespace zu::containers
{

namespace
{

// The export of each size, through which NewInstance makes its object.
template <std::size_t N>
IUniqueTypelessObject* AllocateTrivial()
{
    // Sizes are matched exactly; given the instantiations below, the final branch is reached only
    // for 32.
    if constexpr (N == 1)
        return ZuUniqueTypelessTrivialObjectAllocator_1();
    else if constexpr (N == 2)
        return ZuUniqueTypelessTrivialObjectAllocator_2();
    else if constexpr (N == 4)
        return ZuUniqueTypelessTrivialObjectAllocator_4();
    else if constexpr (N == 8)
        return ZuUniqueTypelessTrivialObjectAllocator_8();
    else if constexpr (N == 12)
        return ZuUniqueTypelessTrivialObjectAllocator_12();
    else if constexpr (N == 16)
        return ZuUniqueTypelessTrivialObjectAllocator_16();
    else if constexpr (N == 20)
        return ZuUniqueTypelessTrivialObjectAllocator_20();
    else if constexpr (N == 24)
        return ZuUniqueTypelessTrivialObjectAllocator_24();
    else if constexpr (N == 28)
        return ZuUniqueTypelessTrivialObjectAllocator_28();
    else
        return ZuUniqueTypelessTrivialObjectAllocator_32();
}

} // namespace

template <std::size_t N>
const utility::TypeInfo& UniqueTypelessTrivialObject<N>::GetTypeInfo() const
{
    return utility::TypeInfoOf<IUniqueTypelessObject>();
}

template <std::size_t N>
bool UniqueTypelessTrivialObject<N>::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Only the same N matches: copying an 8-byte value into a 4-byte one fails the cast and
    // returns false.
    const auto* source = dynamic_cast<const UniqueTypelessTrivialObject*>(UniqueSourceOf(other));
    if (source == nullptr)
    {
        return false;
    }
    valueType_ = source->valueType_;
    // All N bytes are copied, including any beyond the value's own size, so the two compare equal
    // afterwards.
    std::memcpy(bytes_, source->bytes_, N);
    return true;
}

template <std::size_t N>
bool UniqueTypelessTrivialObject<N>::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    // Byte-wise on purpose: a NaN equals itself and -0.0 differs from 0.0.
    const auto* that = dynamic_cast<const UniqueTypelessTrivialObject*>(other);
    // Labels must match by id, so equal bytes under different types are unequal.
    return that != nullptr && valueType_->id == that->valueType_->id &&
           std::memcmp(bytes_, that->bytes_, N) == 0;
}

template <std::size_t N>
utility::IObject* UniqueTypelessTrivialObject<N>::NewInstance() const
{
    return AllocateTrivial<N>();
}

template <std::size_t N>
const utility::TypeInfo& UniqueTypelessTrivialObject<N>::GetValueTypeInfo() const
{
    return *valueType_;
}

template <std::size_t N>
void UniqueTypelessTrivialObject<N>::Reset()
{
}

template <std::size_t N>
void* UniqueTypelessTrivialObject<N>::GetData()
{
    // The buffer is 8-byte aligned and N bytes long, and the pointer lives as long as the object.
    return bytes_;
}

template <std::size_t N>
const void* UniqueTypelessTrivialObject<N>::GetData() const
{
    return bytes_;
}

template <std::size_t N>
void UniqueTypelessTrivialObject<N>::SetData(utility::ISharedInterface* object)
{
    // Inline bytes cannot hold an object; it was handed over, so it must not leak.
    if (object != nullptr)
    {
        object->Release();
    }
}

template <std::size_t N>
void UniqueTypelessTrivialObject<N>::SetValueTypeInfo(const utility::TypeInfo& type)
{
    // Only the pointer is kept, so the record must outlive this value.
    valueType_ = &type;
}

// The definitions live here, so only these sizes link.
template class UniqueTypelessTrivialObject<1>;
template class UniqueTypelessTrivialObject<2>;
template class UniqueTypelessTrivialObject<4>;
template class UniqueTypelessTrivialObject<8>;
template class UniqueTypelessTrivialObject<12>;
template class UniqueTypelessTrivialObject<16>;
template class UniqueTypelessTrivialObject<20>;
template class UniqueTypelessTrivialObject<24>;
template class UniqueTypelessTrivialObject<28>;
template class UniqueTypelessTrivialObject<32>;

} // namespace zu::containers
