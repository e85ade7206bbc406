/*
 * Lets a unique typeless value copy from a shared one by putting the shared value's payload in its
 * place; any other pointer, null included, passes through unchanged.
 */
#include "TypelessPayload.h"

#include "zu/containers/ISharedTypelessObject.h"

namespace zu::containers
{

const utility::IObject* UniqueSourceOf(const utility::IObject* other)
{
    if (const auto* shared = dynamic_cast<const ISharedTypelessObject*>(other))
    {
        return shared->GetPayload();
    }
    return other;
}

} // namespace zu::containers
