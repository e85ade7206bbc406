#pragma once

#include "zu/containers/Containers.h"

#include <cstdint>

// A shared library built like the core library (hidden visibility, the container access sources
// linked in statically). It labels values with its own type records, so a test can check that another
// library recognises them by id while holding records of its own.
#define ZU_ACCESS_PROBE_API __attribute__((visibility("default")))

extern "C"
{
    // A new unique "int64_t" value labelled with the probe's record; the caller releases it.
    ZU_ACCESS_PROBE_API zu::containers::IUniqueTypelessObject*
    ZuAccessProbeMakeInt64Value(std::int64_t value);
    ZU_ACCESS_PROBE_API const zu::utility::TypeInfo* ZuAccessProbeInt64Record();
}
