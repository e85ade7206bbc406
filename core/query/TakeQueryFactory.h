#pragma once

#include "query/QueryFactory.h"

#include <string_view>

namespace zu::dlvo::query
{

// The take-file name filter: a UUID of hex digits of either case followed by ".json" (any character
// before "json").
inline constexpr std::string_view kTakeFilePattern =
    "^[0-9a-fA-F]{8}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{4}\\b-[0-9a-fA-F]{12}.json$";

// Assembles the components of a take query.
class TakeQueryFactory : public QueryFactory
{
public:
    // "Project", "Session", "Take", "File", "Data"; each level with a stored override gets the
    // override's whole component.
    ComponentList Create() const override;
};

} // namespace zu::dlvo::query
