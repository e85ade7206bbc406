/*
 * Keeps one typeless payload through a std::shared_ptr, so sharers made by Share all point at the
 * same payload and an in-place change by AssignValue reaches every one of them. CopyFrom and
 * TakeCopyOf instead give this sharer a private deep copy, detaching it; SetPayload adopts a
 * payload from the caller. An empty pointer means no value.
 */
#include "SharedTypelessObject.h"

#include "zu/utility/Clone.h"
#include "zu/utility/OwnedPtr.h"

namespace zu::containers
{

const utility::TypeInfo& SharedTypelessObject::GetTypeInfo() const
{
    return utility::TypeInfoOf<ISharedTypelessObject>();
}

bool SharedTypelessObject::CopyFrom(const utility::IObject* other)
{
    if (other == this)
    {
        return true;
    }
    const IUniqueTypelessObject* source = nullptr;
    if (const auto* shared = dynamic_cast<const ISharedTypelessObject*>(other))
    {
        source = shared->GetPayload();
    }
    else if (const auto* unique = dynamic_cast<const IUniqueTypelessObject*>(other))
    {
        // A unique value labelled void holds nothing, so copying it empties this sharer, as
        // copying an empty sharer does.
        if (unique->GetValueTypeInfo().id != utility::TypeInfoOf<void>().id)
        {
            source = unique;
        }
    }
    else
    {
        return false;
    }
    if (source == nullptr)
    {
        payload_.reset();
        return true;
    }
    return TakeCopyOf(source);
}

bool SharedTypelessObject::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    const auto* that = dynamic_cast<const ISharedTypelessObject*>(other);
    if (that == nullptr)
    {
        return false;
    }
    const IUniqueTypelessObject* theirs = that->GetPayload();
    // Two empty sharers are equal and an empty one never equals a filled one; two sharers of one
    // payload reach the payload's self-comparison, which answers true.
    if (!payload_ || theirs == nullptr)
    {
        return !payload_ && theirs == nullptr;
    }
    return payload_->Equals(theirs);
}

utility::IObject* SharedTypelessObject::NewInstance() const
{
    return new SharedTypelessObject();
}

bool SharedTypelessObject::AssignValue(const ISharedTypelessObject* other)
{
    if (other == nullptr)
    {
        return false;
    }
    const IUniqueTypelessObject* theirs = other->GetPayload();
    if (!payload_)
    {
        // An empty sharer has nothing to assign into, so it succeeds only when the source is empty
        // too, changing nothing.
        return theirs == nullptr;
    }
    if (theirs == nullptr)
    {
        return false;
    }
    if (theirs == payload_.get())
    {
        return true;
    }
    if (payload_->GetValueTypeInfo().id != theirs->GetValueTypeInfo().id)
    {
        return false;
    }
    // In place: every holder of this payload sees the new value.
    return payload_->CopyFrom(theirs);
}

IUniqueTypelessObject* SharedTypelessObject::GetPayload()
{
    return payload_.get();
}

const IUniqueTypelessObject* SharedTypelessObject::GetPayload() const
{
    return payload_.get();
}

void SharedTypelessObject::SetPayload(IUniqueTypelessObject* payload)
{
    if (payload == nullptr)
    {
        payload_.reset();
        return;
    }
    // Taking the payload already held a second time would release it twice.
    if (payload == payload_.get())
    {
        return;
    }
    // If the control block cannot be allocated, shared_ptr calls the deleter: the payload is released.
    payload_ = std::shared_ptr<IUniqueTypelessObject>(payload, utility::Releaser{});
}

ISharedTypelessObject* SharedTypelessObject::Share() const
{
    // Copying the shared_ptr raises the use count; the new sharer is the caller's to Release.
    return new SharedTypelessObject(payload_);
}

bool SharedTypelessObject::TakeCopyOf(const IUniqueTypelessObject* source)
{
    utility::OwnedPtr<IUniqueTypelessObject> copy(utility::CloneAs<IUniqueTypelessObject>(source));
    if (!copy)
    {
        return false;
    }
    // The old payload is let go only after the copy exists.
    payload_ = std::shared_ptr<IUniqueTypelessObject>(copy.release(), utility::Releaser{});
    return true;
}

} // namespace zu::containers
