/*
 * Implements the numeric vectors over a std::vector<T> for the ten element types instantiated at
 * the end. IsValid checks every index: out-of-range reads give a zeroed value and Erase returns
 * false. NewInstance calls the stored allocator, so an object made that way has the same element
 * type again.
 */
#include "TypedVectorObject.h"

namespace zu::containers
{

template <typename T>
const utility::TypeInfo& TypedVectorObject<T>::GetTypeInfo() const
{
    return utility::TypeInfoOf<ITypedVectorObject<T>>();
}

template <typename T>
bool TypedVectorObject<T>::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // Same class only: the signed and unsigned 8-bit vectors share an id but not a class.
    const auto* source = dynamic_cast<const TypedVectorObject*>(other);
    if (source == nullptr)
    {
        return false;
    }
    elements_ = source->elements_;
    return true;
}

template <typename T>
bool TypedVectorObject<T>::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    // Element-wise ==, so floating-point NaN never matches and 0.0 matches -0.0.
    const auto* that = dynamic_cast<const TypedVectorObject*>(other);
    return that != nullptr && elements_ == that->elements_;
}

template <typename T>
utility::IObject* TypedVectorObject<T>::NewInstance() const
{
    return allocator_();
}

template <typename T>
std::uint64_t TypedVectorObject<T>::Size() const
{
    return elements_.size();
}

template <typename T>
void TypedVectorObject<T>::Clear()
{
    elements_.clear();
}

template <typename T>
bool TypedVectorObject<T>::Erase(std::int32_t index)
{
    if (!IsValid(index))
    {
        return false;
    }
    // Later elements move down one place; for example, erasing index 1 of {4, 5, 6} leaves {4, 6}.
    elements_.erase(elements_.begin() + index);
    return true;
}

template <typename T>
T& TypedVectorObject<T>::At(std::int32_t index)
{
    if (IsValid(index))
    {
        return elements_[static_cast<std::size_t>(index)];
    }
    // A per-thread element, zeroed on every use: a write through it can reach no other vector or thread.
    thread_local T scratch{};
    // It is reset on each call, so a value written through an earlier bad index does not show up
    // in the next one. The reference is usable only until the next out-of-range At of this element
    // type on this thread.
    scratch = T{};
    return scratch;
}

template <typename T>
T TypedVectorObject<T>::Get(std::int32_t index) const
{
    // Returns a copy, so an out-of-range index yields T{}, which is zero for every instantiated
    // type.
    return IsValid(index) ? elements_[static_cast<std::size_t>(index)] : T{};
}

template <typename T>
void TypedVectorObject<T>::PushBack(const T& value)
{
    elements_.push_back(value);
}

template <typename T>
void TypedVectorObject<T>::PushBack(T&& value)
{
    elements_.push_back(std::move(value));
}

template <typename T>
T* TypedVectorObject<T>::Data()
{
    // The pointer is invalidated by any change that reallocates, such as a PushBack beyond
    // capacity; on an empty vector it need not point at anything.
    return elements_.data();
}

template <typename T>
const T* TypedVectorObject<T>::Data() const
{
    return elements_.data();
}

template <typename T>
bool TypedVectorObject<T>::IsValid(std::int32_t index) const
{
    // Rejects negatives and any index at or past the size; with 3 elements, 0 to 2 pass while 3
    // and -1 fail.
    return index >= 0 && index < static_cast<std::int32_t>(elements_.size());
}

// The members are defined here, so only these ten element types link.
template class TypedVectorObject<std::int8_t>;
template class TypedVectorObject<std::uint8_t>;
template class TypedVectorObject<std::int16_t>;
template class TypedVectorObject<std::uint16_t>;
template class TypedVectorObject<std::int32_t>;
template class TypedVectorObject<std::uint32_t>;
template class TypedVectorObject<std::int64_t>;
template class TypedVectorObject<std::uint64_t>;
template class TypedVectorObject<float>;
template class TypedVectorObject<double>;

} // namespace zu::containers
