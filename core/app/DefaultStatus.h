#pragma once

#include "zu/containers/ICompoundObject.h"
#include "zu/utility/OwnedPtr.h"

namespace zu::dlvo::app
{
// The standard status topics with their default values, grouped under "harrowen" and "restAPI".
utility::OwnedPtr<containers::ICompoundObject> CreateDefaultStatus();
} // namespace zu::dlvo::app
