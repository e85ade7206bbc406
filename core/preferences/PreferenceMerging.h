#pragma once

#include "zu/containers/Containers.h"

namespace zu::dlvo
{
// A new object: a deep copy of the defaults with every value of prefs copied over it, so it holds all
// keys of the defaults. Meant for objects that passed validation.
containers::ICompoundObject* MergeWithDefaults(const containers::ICompoundObject* prefs);
} // namespace zu::dlvo
