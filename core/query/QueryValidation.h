#pragma once

#include "query/Query.h"
#include "query/Schema.h"

namespace zu::dlvo::query
{

// Whether the components [first, end) walk down from the "Root" level schema with predicates its node
// kinds can evaluate; logs why not at ERROR under "Query".
bool IsAValidQuery(const Schema& schema, ComponentIterator first, ComponentIterator end);

} // namespace zu::dlvo::query
