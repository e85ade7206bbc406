#pragma once

#include "zu/containers/Containers.h"
#include "json/RapidJson.h"

#include <string_view>

namespace zu::utility
{

/// Merges JSON members into a compound: existing members keep their type and take the text's value
/// converted to it, new members are added as read, members the text lacks are kept and reported as
/// missing. True when every existing member was read. `depth` is the nesting of the members' object.
bool LoadProperties(const rapidjson::Value::ConstObject& members, std::string_view prefix,
                    zu::containers::ICompoundObject* target, unsigned depth = 0);

/// Reads JSON elements into a typeless vector: existing elements are read in place, further ones are
/// appended; elements the text lacks are kept and reported as missing. True when every existing element
/// was read.
bool LoadArrayElements(const rapidjson::Value::ConstArray& elements, std::string_view prefix,
                       zu::containers::ITypelessVectorObject* target, unsigned depth = 0);

} // namespace zu::utility
