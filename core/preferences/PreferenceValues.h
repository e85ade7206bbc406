#pragma once

#include "containers/Builders.h"
#include "zu/containers/Containers.h"

#include <cstdint>
#include <string>
#include <vector>

// One builder per kind of preference value. Each makes a new shared value whose payload carries the
// kind's type identity, named for a preferences table.
namespace zu::dlvo
{
containers::NamedValue MakeTextPreference(const char* key, const char* text);
containers::NamedValue MakeBoolPreference(const char* key, bool value);
containers::NamedValue MakeInt64Preference(const char* key, std::int64_t value);
containers::NamedValue MakeUInt32Preference(const char* key, std::uint32_t value);
containers::NamedValue MakeDoublePreference(const char* key, double value);
containers::NamedValue MakeDoubleVectorPreference(const char* key, const std::vector<double>& values);
} // namespace zu::dlvo
