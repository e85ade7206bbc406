#pragma once

#include "zu/containers/ICompoundObject.h"
#include "zu/containers/ISharedTypelessObject.h"
#include "zu/utility/OwnedPtr.h"

namespace zu::containers
{

// A new shared value whose payload owns the compound object, labelled as a compound object. A null
// object gives a shared value without payload. The handle is emptied once the value owns the object.
utility::OwnedPtr<ISharedTypelessObject> MakeCompoundValue(utility::OwnedPtr<ICompoundObject>&& compound);

} // namespace zu::containers
