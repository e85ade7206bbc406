/*
 * Wraps a typeless vector in a new unique value.
 */
#include "containers/ValueAccess.h"

namespace zu::containers
{

utility::OwnedPtr<IUniqueTypelessObject>
MakeTypelessVectorValue(utility::OwnedPtr<ITypelessVectorObject>&& vector)
{
    if (vector == nullptr)
    {
        return nullptr;
    }
    utility::OwnedPtr<IUniqueTypelessObject> value(ZuUniqueTypelessNonTrivialObjectAllocator());
    value->SetData(vector.release());
    // This label is what HoldsType and GetObject<ITypelessVectorObject> later match to find the
    // list.
    value->SetValueTypeInfo(utility::TypeInfoOf<ITypelessVectorObject>());
    return value;
}

} // namespace zu::containers
