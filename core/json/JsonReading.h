#pragma once

#include "zu/containers/Containers.h"

#include <string_view>

// Reading JSON text into container objects. The text ends at its first NUL (or at the end of the view);
// comments are allowed and text after the first value is ignored. Problems are logged under
// "zu::utility::ReadJson" and answered with false or null; the one exception that passes is
// `std::bad_cast`, for a text that cannot become the number or boolean an existing member holds.
namespace zu::utility
{

/// An object root as a compound object, an array root as a typeless vector, each held by a new unique
/// value; null on failure.
OwnedPtr<zu::containers::IUniqueTypelessObject> ReadJson(std::string_view text);

/// A new compound object read from an object root; null on failure.
OwnedPtr<zu::containers::ICompoundObject> ReadJsonObject(std::string_view text);

/// Merges an object root into the target, which is touched only once the whole text has parsed.
bool ReadJson(std::string_view text, zu::containers::ICompoundObject* target);

/// A new typeless vector read from an array root; null on failure.
OwnedPtr<zu::containers::ITypelessVectorObject> ReadJsonArray(std::string_view text);

/// Reads an array root into the target element by element.
bool ReadJson(std::string_view text, zu::containers::ITypelessVectorObject* target);

} // namespace zu::utility
