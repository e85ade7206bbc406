/*
 * Implements the list of typeless values as a vector of owned ISharedTypelessObject pointers, each
 * released on Clear, Erase or destruction. CopyFrom fills the list with new sharers of the
 * source's elements. At hands the caller a new sharer that the caller must release. Equals accepts
 * any ITypelessVectorObject and compares the two lists element by element.
 */
#include "TypelessVectorObject.h"

namespace zu::containers
{

TypelessVectorObject::~TypelessVectorObject()
{
    // Releases every element before the vector goes away.
    Clear();
}

const utility::TypeInfo& TypelessVectorObject::GetTypeInfo() const
{
    return utility::TypeInfoOf<ITypelessVectorObject>();
}

bool TypelessVectorObject::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    const auto* source = dynamic_cast<const TypelessVectorObject*>(other);
    if (source == nullptr)
    {
        return false;
    }
    // Sharers are made before anything is dropped, so a failure leaves this vector as it was.
    std::vector<ISharedTypelessObject*> sharers;
    sharers.reserve(source->elements_.size());
    try
    {
        for (const ISharedTypelessObject* element : source->elements_)
        {
            // Share gives a new reference to the same payload, so the two vectors' elements stay
            // linked.
            sharers.push_back(element->Share());
        }
    }
    catch (...)
    {
        for (ISharedTypelessObject* sharer : sharers)
        {
            sharer->Release();
        }
        // Releases the sharers already made before rethrowing, so nothing half-built remains.
        throw;
    }
    // The old elements are released only at this point; the swap leaves the emptied vector in
    // sharers, which then goes out of scope.
    Clear();
    elements_.swap(sharers);
    return true;
}

bool TypelessVectorObject::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* that = dynamic_cast<const ITypelessVectorObject*>(other);
    // Sizes are compared first, so the walk below never indexes past the other list's data.
    if (that == nullptr || that->Size() != elements_.size())
    {
        return false;
    }
    ISharedTypelessObject* const* theirs = that->Data();
    for (std::size_t i = 0; i < elements_.size(); ++i)
    {
        // Each element decides equality with its counterpart at the same index, so order matters.
        if (!elements_[i]->Equals(theirs[i]))
        {
            return false;
        }
    }
    return true;
}

utility::IObject* TypelessVectorObject::NewInstance() const
{
    return allocator_();
}

std::uint64_t TypelessVectorObject::Size() const
{
    return elements_.size();
}

void TypelessVectorObject::Clear()
{
    for (ISharedTypelessObject* element : elements_)
    {
        element->Release();
    }
    elements_.clear();
}

bool TypelessVectorObject::Erase(std::int32_t index)
{
    if (!IsValid(index))
    {
        return false;
    }
    const auto position = elements_.begin() + index;
    (*position)->Release();
    elements_.erase(position);
    return true;
}

ISharedTypelessObject* TypelessVectorObject::At(std::int32_t index)
{
    // Returns a new sharer that the caller must release, or null for an index outside 0 to size
    // minus one.
    return IsValid(index) ? elements_[static_cast<std::size_t>(index)]->Share() : nullptr;
}

ISharedTypelessObject* TypelessVectorObject::At(std::int32_t index) const
{
    return IsValid(index) ? elements_[static_cast<std::size_t>(index)]->Share() : nullptr;
}

void TypelessVectorObject::PushBack(ISharedTypelessObject* value)
{
    // A null element would break every reader of the elements.
    if (value == nullptr)
    {
        return;
    }
    // Ownership passes only once the element is stored: if growing throws, the value stays the caller's.
    elements_.push_back(value);
}

ISharedTypelessObject* const* TypelessVectorObject::Data() const
{
    // A read-only view of the owned pointers; it stays valid only until the list changes.
    return elements_.data();
}

bool TypelessVectorObject::IsValid(std::int32_t index) const
{
    return index >= 0 && index < static_cast<std::int32_t>(elements_.size());
}

} // namespace zu::containers
