#pragma once

#include "ZuDelvoExport.h"
#include "zu/containers/ICompoundObject.h"

#include <cstddef>
#include <cstdint>

// The user preferences of the core library as plain functions. The one-byte results are failure flags:
// 0 means success.
extern "C"
{
    // The built-in preferences, borrowed from the library; never null.
    ZU_DELVO_API const zu::containers::ICompoundObject* ZuDelvoDefaultPreferences();
    // A new object read from the saved file over the defaults, validated and sanitised; null when the
    // file cannot be read or is invalid. The caller releases it.
    ZU_DELVO_API zu::containers::ICompoundObject* ZuDelvoReadSavedPreferences();
    // Expands and normalises the root paths and lower-cases "LogLevel" and "FBXFileStructure" in place.
    ZU_DELVO_API void ZuDelvoSanitizePreferences(zu::containers::ICompoundObject* preferences);
    // The saved file's path, zero-filled and cut to length - 1 bytes; the number of bytes copied. An
    // empty text when the configuration folder is unknown.
    ZU_DELVO_API std::size_t ZuDelvoSavedPreferencesPath(std::size_t length, char* buffer);
    // 0 when the object is valid; 1 when it is null or invalid.
    ZU_DELVO_API std::uint8_t ZuDelvoValidatePreferences(const zu::containers::ICompoundObject* preferences);
    // Writes the object, merged over the defaults, as the saved file. 0 when written; 1 when the object
    // is null, invalid, the configuration folder is unknown or the write failed.
    ZU_DELVO_API std::uint8_t
    ZuDelvoWriteSavedPreferences(const zu::containers::ICompoundObject* preferences);
}
