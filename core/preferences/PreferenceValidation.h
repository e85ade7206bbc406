#pragma once

#include "zu/containers/Containers.h"

// Checks of a preferences object. Each fault is logged at ERROR under "UserPreferences"; nothing throws
// for bad input.
namespace zu::dlvo
{
// Every key known, every value of its default's type and, for vectors, of its default's length. All
// names are checked, in key order.
bool ValidatePreferenceTypes(const containers::ICompoundObject* prefs);
// "FBXFileStructure", when present, is "binary" or "ascii" in any case.
bool ValidateFBXFileStructure(const containers::ICompoundObject* prefs);
// "LogLevel", when present, is "debug", "info", "warning" or "error" in any case.
bool ValidateLogLevel(const containers::ICompoundObject* prefs);
// The three checks above in that order, stopping at the first that fails.
bool ValidatePreferences(const containers::ICompoundObject* prefs);
} // namespace zu::dlvo
