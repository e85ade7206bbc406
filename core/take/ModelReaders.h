#pragma once

#include "take/MediaSource.h"
#include "take/Slate.h"
#include "zu/containers/Containers.h"

#include <string>
#include <vector>

// Readers of the slate and media sources of a take file; a value of another kind gives the default,
// and so does every member that is missing or of another kind, each on its own.
namespace zu::dlvo::take
{

Slate ReadSlate(const containers::ITypelessObject* value, const Slate& defaultValue);
Slate ReadSlate(const containers::ICompoundObject& compound, const char* name, const Slate& defaultValue);

// "type", "id", "version", "tracks", "source.name", "source.description" and "source.metadata" (an
// object, copied; otherwise the default's metadata).
MediaSource ReadMediaSource(const containers::ITypelessObject* value, const MediaSource& defaultValue);

// One text per element of a list of values, empty for an element that is no string. Anything but a
// non-empty list of values (a typed vector of numbers included) gives the default.
std::vector<std::string> ReadStringVector(const containers::ITypelessObject* value,
                                          std::vector<std::string> defaultValue);
std::vector<std::string> ReadStringVector(const containers::ICompoundObject& compound, const char* name,
                                          std::vector<std::string> defaultValue);

// One media source per element of a list of values, a default media source for an element that is no
// object.
std::vector<MediaSource> ReadMediaSources(const containers::ITypelessObject* value,
                                          std::vector<MediaSource> defaultValue);
std::vector<MediaSource> ReadMediaSources(const containers::ICompoundObject& compound, const char* name,
                                          std::vector<MediaSource> defaultValue);

} // namespace zu::dlvo::take
