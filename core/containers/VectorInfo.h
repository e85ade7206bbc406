#pragma once

#include "containers/PlainTypeNames.h"
#include "zu/containers/Containers.h"

#include <cstdint>

namespace zu::containers
{

// What a typeless value holds when it holds a typed vector.
struct VectorInfo
{
    bool isVector = false;
    std::uint64_t count = 0;
    utility::TypeInfo elementType = utility::TypeInfoOf<void>();
};

// {true, element count, element type} for a value holding one of the ten typed vectors ("int8_t" for
// both 8-bit vectors, which share one identity); {false, 0, "void"} for anything else, null included.
VectorInfo GetVectorInfo(const ITypelessObject* value);

// The name text of a type's record, for messages.
inline const char* TypeInfoName(const utility::TypeInfo& type)
{
    return type.name;
}

} // namespace zu::containers
