/*
 * Wraps an owned compound object in a shared typeless value.
 */
#include "take/CompoundValue.h"

#include "containers/Builders.h"
#include "zu/containers/Allocators.h"

namespace zu::containers
{

utility::OwnedPtr<ISharedTypelessObject> MakeCompoundValue(utility::OwnedPtr<ICompoundObject>&& compound)
{
    if (compound == nullptr)
    {
        // No object: a shared value is made without payload.
        return utility::OwnedPtr<ISharedTypelessObject>(ZuSharedTypelessObjectAllocator());
    }
    utility::OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    // Labels the payload as a compound object before handing the object over.
    unique->SetValueTypeInfo(utility::TypeInfoOf<ICompoundObject>());
    // release() passes ownership to the unique value and empties the caller's handle.
    unique->SetData(compound.release());
    return MakeSharedValue(std::move(unique));
}

} // namespace zu::containers
