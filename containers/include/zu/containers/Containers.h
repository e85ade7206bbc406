#pragma once

// Every public header of ZuContainersLib.
#include "zu/containers/Allocators.h"
#include "zu/containers/Export.h"
#include "zu/containers/ICompoundObject.h"
#include "zu/containers/ISharedTypelessObject.h"
#include "zu/containers/IStringObject.h"
#include "zu/containers/ITypedVectorObject.h"
#include "zu/containers/ITypelessObject.h"
#include "zu/containers/ITypelessVectorObject.h"
#include "zu/containers/IUniqueTypelessObject.h"
#include "zu/utility/Clone.h"
#include "zu/utility/IObject.h"
#include "zu/utility/ISharedInterface.h"
#include "zu/utility/OwnedPtr.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"
