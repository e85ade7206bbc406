#pragma once

#include "containers/CompoundReaders.h"
#include "containers/ValueAccess.h"
#include "zu/containers/Containers.h"

#include <typeinfo>

namespace zu::dlvo::take
{

// The container object of interface I that a typeless value (unique or shared) holds, borrowed from
// the value; null for null, for a value of another type, or for one labelled I that holds nothing.
template <class I>
const I* HeldObjectOf(const containers::ITypelessObject* value)
{
    if (!containers::HoldsType<I>(value))
    {
        return nullptr;
    }
    try
    {
        if (const auto* shared = dynamic_cast<const containers::ISharedTypelessObject*>(value))
        {
            return containers::GetObject<I>(*shared);
        }
        if (const auto* unique = dynamic_cast<const containers::IUniqueTypelessObject*>(value))
        {
            return containers::GetObject<I>(*unique);
        }
    }
    catch (const std::bad_cast&)
    {
        // Labelled as I but holding none: treated like any other mismatch.
    }
    return nullptr;
}

} // namespace zu::dlvo::take
