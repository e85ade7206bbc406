#pragma once

#include "query/Query.h"
#include "query/Schema.h"

#include <list>
#include <vector>

// Checking and running a query against the layout of the recordings folder.
namespace zu::dlvo::query
{

// Whether the components [first, end) walk down from the "Root" level schema with predicates its node
// kinds can evaluate; logs why not at ERROR under "Query".
bool IsAValidQuery(const Schema& schema, ComponentIterator first, ComponentIterator end);

// Whether the node passes every predicate, in list order, stopping at the first rejection. An empty list
// passes every node; an empty predicate rejects.
bool MatchAllPredicates(const INode& node, const std::vector<PredicatePtr>& predicates);

// The nodes of the deepest level reached from node through the components [first, end), schema being
// node's own level. Depth first, in the order the levels list their entries; nothing is sorted. A level
// the schema lacks, or a path that cannot be listed, gives fewer or no results; exceptions of the nodes
// and predicates reach the caller.
std::list<NodePtr> ExecuteQuery(const NodePtr& node, const Schema& schema, ComponentIterator first,
                                ComponentIterator end);

} // namespace zu::dlvo::query
