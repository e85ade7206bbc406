#pragma once

#include "zu/containers/Containers.h"

#include <string>
#include <string_view>

// Rewrites preference texts in place, so every holder of the same value objects sees the new text.
// Missing keys and values that are not text are left alone; nothing here fails.
namespace zu::dlvo
{
// ${NAME} references expanded from the process environment, then '\' turned into '/' and trailing
// separators removed ("/" stays "/").
void SanitizePathPreference(containers::ICompoundObject* prefs, const char* key);
// The text lower-cased byte by byte.
void LowerCasePreference(containers::ICompoundObject* prefs, const char* key);
// The two root paths, then "LogLevel" and "FBXFileStructure". Never apply it to the defaults object.
void SanitizePreferences(containers::ICompoundObject* prefs);

// Byte-wise lower case through the standard library's tolower.
std::string LowerCaseCopy(std::string_view text);
} // namespace zu::dlvo
