/*
 * Recognises and builds the one shape a nested level has: a shared value whose payload is this
 * library's non-trivial unique holder, labelled with ICompoundObject's record and holding a
 * CompoundObject.
 */
#include "NestedLevel.h"

#include "CompoundObject.h"
#include "UniqueTypelessNonTrivialObject.h"
#include "zu/containers/Allocators.h"

namespace zu::containers
{

CompoundObject* NestedLevelOf(const ISharedTypelessObject& value)
{
    const IUniqueTypelessObject* payload = value.GetPayload();
    // The label test runs first, sparing the casts for values labelled as compounds.
    if (payload == nullptr || payload->GetValueTypeInfo().id != utility::TypeInfoOf<ICompoundObject>().id)
    {
        return nullptr;
    }
    // A label alone proves nothing: only a held compound object of this library is walked into.
    const auto* holder = dynamic_cast<const UniqueTypelessNonTrivialObject*>(payload);
    return holder != nullptr ? dynamic_cast<CompoundObject*>(holder->HeldObject()) : nullptr;
}

utility::OwnedPtr<ISharedTypelessObject> MakeNestedLevel()
{
    utility::OwnedPtr<ICompoundObject> level(ZuCompoundObjectAllocator());
    utility::OwnedPtr<IUniqueTypelessObject> unique(ZuUniqueTypelessNonTrivialObjectAllocator());
    // Ownership moves only once the receiver exists, so a failing factory leaves the pieces built
    // so far to their OwnedPtrs.
    unique->SetData(level.release());
    unique->SetValueTypeInfo(utility::TypeInfoOf<ICompoundObject>());
    utility::OwnedPtr<ISharedTypelessObject> shared(ZuSharedTypelessObjectAllocator());
    shared->SetPayload(unique.release());
    return shared;
}

} // namespace zu::containers
