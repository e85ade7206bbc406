#include "query/ExecuteQuery.h"

#include <iterator>

namespace zu::dlvo::query
{

bool MatchAllPredicates(const INode& node, const std::vector<PredicatePtr>& predicates)
{
    return node.MatchesAll(predicates);
}

std::list<NodePtr> ExecuteQuery(const NodePtr& node, const Schema& schema, ComponentIterator first,
                                ComponentIterator end)
{
    std::list<NodePtr> result;
    if (node == nullptr || first == end)
    {
        return result;
    }
    const Schema* level = schema.FindChild(first->level);
    if (level == nullptr || level->prototype == nullptr)
    {
        return result;
    }
    const NodeEnumeratorPtr children = node->GetChildren(*level->prototype);
    if (children == nullptr)
    {
        return result;
    }
    const auto& predicates = first->predicates;
    const auto next = std::next(first);
    // Children are made one at a time and filtered before descending, so a rejected entry prunes its
    // whole subtree.
    for (NodePtr child = children->Current(); child != nullptr; child = children->Current())
    {
        if (MatchAllPredicates(*child, predicates))
        {
            if (next == end)
            {
                result.push_back(child);
            }
            else
            {
                result.splice(result.end(), ExecuteQuery(child, *level, next, end));
            }
        }
        children->MoveNext();
    }
    return result;
}

} // namespace zu::dlvo::query
