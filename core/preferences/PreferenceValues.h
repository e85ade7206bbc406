#pragma once

#include "containers/Builders.h"
#include "zu/containers/Containers.h"

#include <cstdint>
#include <string>
#include <vector>

// The values of the preferences: a builder per kind of value and the built-in value of every preference.
namespace zu::dlvo
{
// Each builder makes a new shared value whose payload carries the kind's type identity, named for a
// preferences table.
containers::NamedValue MakeTextPreference(const char* key, const char* text);
containers::NamedValue MakeBoolPreference(const char* key, bool value);
containers::NamedValue MakeInt64Preference(const char* key, std::int64_t value);
containers::NamedValue MakeUInt32Preference(const char* key, std::uint32_t value);
containers::NamedValue MakeDoublePreference(const char* key, double value);
containers::NamedValue MakeDoubleVectorPreference(const char* key, const std::vector<double>& values);

// The built-in value of every preference: one object per library, built on first use and released
// with the library's statics. Borrowed by every caller and never changed.
const containers::ICompoundObject* GetDefaultPreferences();
} // namespace zu::dlvo
