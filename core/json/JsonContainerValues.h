#pragma once

#include "zu/containers/Containers.h"
#include "json/RapidJson.h"

namespace zu::utility
{

/// One parsed JSON value as new container objects, in the form the text gives it: bool, int32 and
/// double values, string objects, compound objects, int32 or double vectors and typeless vectors. Null
/// for null and []. `depth` is the nesting of `json` in its document; values nested deeper than the
/// parser accepts are not converted.
OwnedPtr<zu::containers::IUniqueTypelessObject> MakeContainerValue(const rapidjson::Value& json,
                                                                   unsigned depth = 0);

/// A new shared value with `value` as its payload; without payload for null.
OwnedPtr<zu::containers::ISharedTypelessObject>
MakeSharedPayload(OwnedPtr<zu::containers::IUniqueTypelessObject> value);

/// A new unique value holding `object`, labelled with the identity of interface I.
template <class I>
OwnedPtr<zu::containers::IUniqueTypelessObject> MakeObjectValue(OwnedPtr<I> object)
{
    OwnedPtr<zu::containers::IUniqueTypelessObject> value(ZuUniqueTypelessNonTrivialObjectAllocator());
    value->SetValueTypeInfo(TypeInfoOf<I>());
    value->SetData(object.release());
    return value;
}

} // namespace zu::utility
