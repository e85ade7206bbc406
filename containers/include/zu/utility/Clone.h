#pragma once

#include "zu/utility/IObject.h"

namespace zu::utility
{

// A new object of source's class holding a copy of source; null, with nothing left behind, when the copy
// is refused. An exception of CopyFrom passes after the new object has been released.
inline IObject* Clone(const IObject* source)
{
    if (source == nullptr)
    {
        return nullptr;
    }
    IObject* copy = source->NewInstance();
    if (copy == nullptr)
    {
        return nullptr;
    }
    try
    {
        if (copy->CopyFrom(source))
        {
            return copy;
        }
    }
    catch (...)
    {
        copy->Release();
        throw;
    }
    copy->Release();
    return nullptr;
}

// Clone, seen through interface I; null, with the clone released, when the clone does not implement I.
template <class I>
I* CloneAs(const IObject* source)
{
    IObject* copy = Clone(source);
    if (copy == nullptr)
    {
        return nullptr;
    }
    if (I* typed = dynamic_cast<I*>(copy))
    {
        return typed;
    }
    copy->Release();
    return nullptr;
}

} // namespace zu::utility
