#pragma once

#include "query/INode.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo::query
{

// One level of a walk and the predicates its entries must all pass. An empty list lets every entry pass;
// an empty predicate lets none pass.
struct Component
{
    std::string level;
    std::vector<PredicatePtr> predicates;
};

using ComponentList = std::list<Component>;
using ComponentIterator = ComponentList::const_iterator;

// The levels of one walk in walking order, starting below "Root". Not changed once made.
struct Query
{
    explicit Query(ComponentList list) : components(std::move(list)) {}

    ComponentList components;
};

using QueryPtr = std::shared_ptr<const Query>;

} // namespace zu::dlvo::query
