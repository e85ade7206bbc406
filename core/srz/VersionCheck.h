#pragma once

#include "srz/ArchivedTypeName.h"
#include "srz/UnsupportedVersion.h"

namespace zu::srz
{

// Refuses a stored class version newer than the code understands, before anything of the object is
// read.
template <class T>
void RequireKnownVersion(unsigned int version, unsigned int highest)
{
    if (version > highest)
    {
        throw except::UnsupportedVersion(ArchivedTypeName<T>::value, version);
    }
}

} // namespace zu::srz
