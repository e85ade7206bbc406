#pragma once

#include "zu/containers/Containers.h"

namespace zu::dlvo
{
// The built-in value of every preference: one object per library, built on first use and released
// with the library's statics. Borrowed by every caller and never changed.
const containers::ICompoundObject* GetDefaultPreferences();
} // namespace zu::dlvo
