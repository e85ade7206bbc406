/*
 * Builds an 8-byte unique value holding a copied int64, labelled with this library's own int64
 * record, and exposes the address of that record to callers.
 */
#include "AccessProbe.h"

#include "containers/PlainTypeNames.h"

#include <cstring>

zu::containers::IUniqueTypelessObject* ZuAccessProbeMakeInt64Value(std::int64_t value)
{
    zu::containers::IUniqueTypelessObject* unique = ZuUniqueTypelessTrivialObjectAllocator_8();
    std::memcpy(unique->GetData(), &value, sizeof(value));
    unique->SetValueTypeInfo(zu::utility::TypeInfoOf<std::int64_t>());
    return unique;
}

const zu::utility::TypeInfo* ZuAccessProbeInt64Record()
{
    return &zu::utility::TypeInfoOf<std::int64_t>();
}
