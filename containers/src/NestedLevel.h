#pragma once

#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/OwnedPtr.h"

namespace zu::containers
{

class CompoundObject;

// The compound object a member value holds when it is a nested level (a payload labelled
// "zu::containers::ICompoundObject" that really holds one of this library's compound objects); else null.
CompoundObject* NestedLevelOf(const ISharedTypelessObject& value);

// A new empty nested level, built as every value holding a compound object is built.
utility::OwnedPtr<ISharedTypelessObject> MakeNestedLevel();

} // namespace zu::containers
