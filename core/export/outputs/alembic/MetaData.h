#pragma once

#include <map>
#include <string>

namespace zu::dlvo::exporter::alembic
{

// Metadata of an archive, object or property: key=value pairs, serialised sorted by key and joined by
// ";" ("" when empty).
using MetaData = std::map<std::string, std::string>;

std::string SerializeMetaData(const MetaData& metaData);

} // namespace zu::dlvo::exporter::alembic
