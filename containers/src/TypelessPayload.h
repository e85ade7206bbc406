#pragma once

#include "zu/utility/IObject.h"

namespace zu::containers
{

// The object a unique typeless value copies from: a shared value stands for its payload (null when it
// has none); any other object stands for itself.
const utility::IObject* UniqueSourceOf(const utility::IObject* other);

} // namespace zu::containers
