#pragma once

#include <cstdint>

#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"

// A second library built from ZuContainersLib's public headers with hidden visibility, as every
// library of the system is. It keeps its own identity records and works on objects made elsewhere.
#define ZU_PROBE_API __attribute__((visibility("default")))

extern "C"
{
    // The probe's own records.
    ZU_PROBE_API const zu::utility::TypeInfo* ZuProbeCompoundRecord();
    ZU_PROBE_API const zu::utility::TypeInfo* ZuProbeInt64Record();

    // A shared value holding `value`, labelled with the probe's record of "int64_t".
    ZU_PROBE_API zu::containers::ISharedTypelessObject* ZuProbeMakeInt64Value(std::int64_t value);
    // Whether `object` is a compound object, told by its identity against the probe's own record.
    ZU_PROBE_API bool ZuProbeIsCompound(const zu::utility::IObject* object);
    // Reads an int64 value when its label's id matches the probe's record; false otherwise.
    ZU_PROBE_API bool ZuProbeReadInt64(const zu::containers::ISharedTypelessObject* value,
                                       std::int64_t* result);
    ZU_PROBE_API zu::utility::IObject* ZuProbeClone(const zu::utility::IObject* object);
    ZU_PROBE_API bool ZuProbeEquals(const zu::utility::IObject* left, const zu::utility::IObject* right);
    ZU_PROBE_API void ZuProbeRelease(zu::utility::ISharedInterface* object);
}
