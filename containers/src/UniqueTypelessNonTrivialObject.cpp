/*
 * Implements a unique typeless value that owns one held object through an ISharedInterface pointer
 * and keeps a pointer to its type record. CopyFrom clones the source's held object, and Equals
 * compares type ids before the held objects. SetData hands over ownership of an object, while
 * SetValueTypeInfo sets the label separately.
 */
#include "UniqueTypelessNonTrivialObject.h"

#include <stdexcept>

#include "TypelessPayload.h"
#include "zu/utility/Clone.h"

namespace zu::containers
{

namespace
{

const utility::IObject* HeldValueObject(const UniqueTypelessNonTrivialObject& value)
{
    // Cross-casts the held object to IObject; the result is null when nothing is held or the
    // object lacks that interface.
    return dynamic_cast<const utility::IObject*>(value.HeldObject());
}

} // namespace

UniqueTypelessNonTrivialObject::~UniqueTypelessNonTrivialObject()
{
    if (held_ != nullptr)
    {
        held_->Release();
    }
}

const utility::TypeInfo& UniqueTypelessNonTrivialObject::GetTypeInfo() const
{
    return utility::TypeInfoOf<IUniqueTypelessObject>();
}

bool UniqueTypelessNonTrivialObject::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    // A shared typeless value stands for its payload here, so copying from one copies what it
    // holds.
    const auto* source = dynamic_cast<const UniqueTypelessNonTrivialObject*>(UniqueSourceOf(other));
    if (source == nullptr)
    {
        return false;
    }
    const utility::IObject* sourceObject = HeldValueObject(*source);
    if (sourceObject == nullptr)
    {
        throw std::runtime_error("Can not copy from an object that doesn't derive from utility::IObject");
    }
    utility::IObject* copy = utility::Clone(sourceObject);
    if (copy == nullptr)
    {
        // A failed clone returns before anything is released, so the old held object stays in
        // place.
        return false;
    }
    if (held_ != nullptr)
    {
        held_->Release();
    }
    held_ = copy;
    // The type record is shared by pointer, not copied.
    valueType_ = &source->GetValueTypeInfo();
    return true;
}

bool UniqueTypelessNonTrivialObject::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* that = dynamic_cast<const UniqueTypelessNonTrivialObject*>(other);
    // Type ids are compared before any held object is reached.
    if (that == nullptr || valueType_->id != that->valueType_->id)
    {
        return false;
    }
    if (held_ == nullptr && that->held_ == nullptr)
    {
        // Two values with the same label that both hold nothing are equal, such as two fresh ones
        // labelled void.
        return true;
    }
    const utility::IObject* mine = HeldValueObject(*this);
    const utility::IObject* theirs = HeldValueObject(*that);
    if (mine == nullptr || theirs == nullptr)
    {
        throw std::runtime_error("Can not test equality of objects that don't derive from utility::IObject");
    }
    return mine->Equals(theirs);
}

utility::IObject* UniqueTypelessNonTrivialObject::NewInstance() const
{
    return new UniqueTypelessNonTrivialObject();
}

const utility::TypeInfo& UniqueTypelessNonTrivialObject::GetValueTypeInfo() const
{
    return *valueType_;
}

void UniqueTypelessNonTrivialObject::Reset()
{
    if (held_ == nullptr)
    {
        return;
    }
    held_->Release();
    held_ = nullptr;
    valueType_ = &utility::TypeInfoOf<void>();
}

void* UniqueTypelessNonTrivialObject::GetData()
{
    return held_;
}

const void* UniqueTypelessNonTrivialObject::GetData() const
{
    return held_;
}

void UniqueTypelessNonTrivialObject::SetData(utility::ISharedInterface* object)
{
    if (object == held_)
    {
        return;
    }
    // What was held goes first, so a misused setter cannot leak it.
    if (held_ != nullptr)
    {
        held_->Release();
    }
    // The object is owned from here on; the label is left as it was and must be set separately.
    held_ = object;
}

void UniqueTypelessNonTrivialObject::SetValueTypeInfo(const utility::TypeInfo& type)
{
    // Only the pointer is kept, so the record must outlive this value.
    valueType_ = &type;
}

} // namespace zu::containers
