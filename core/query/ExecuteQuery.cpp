/*
 * Validates a query against the schema tree, then runs it over the node tree. Validation walks the
 * components down from the "Root" schema. Each component must name a child of the previous level
 * and carry predicates that the level's prototype node supports, and every rejection is logged
 * under "Query". Execution lists a node's children through the level's prototype, filters them,
 * and recurses with the next component until the last one, collecting its matches.
 */
#include "query/ExecuteQuery.h"

#include "log/Log.h"

#include <iterator>
#include <string>

namespace zu::dlvo::query
{
namespace
{

constexpr std::string_view kContext = "Query";

void LogError(const std::string& message)
{
    log::Log(log::Level::Error, kContext, message);
}

// Logs and returns false, so callers can reject a level in one statement.
bool RejectLevel(const std::string& level)
{
    LogError(level + " is not valid");
    return false;
}

bool ArePredicatesSupported(const Schema& child, const Component& component)
{
    // With no predicates the loop never runs, so the level passes here even without a prototype.
    for (const auto& predicate : component.predicates)
    {
        if (predicate == nullptr)
        {
            LogError(component.level + " has a null predicate");
            return RejectLevel(component.level);
        }
        if (child.prototype == nullptr)
        {
            return RejectLevel(component.level);
        }
        if (!child.prototype->SupportsPredicate(predicate))
        {
            LogError("Schema: " + child.name + " Predicate: " + std::string(predicate->GetName()));
            return RejectLevel(component.level);
        }
    }
    return true;
}

bool AreLevelsValid(const Schema& schema, ComponentIterator first, ComponentIterator end)
{
    // level moves one step down per component, so each component is looked up only among the
    // children of the level the previous component matched.
    for (const Schema* level = &schema; first != end; ++first)
    {
        const Schema* child = level->FindChild(first->level);
        if (child == nullptr)
        {
            LogError(" No schema named:" + first->level);
            return false;
        }
        if (!ArePredicatesSupported(*child, *first))
        {
            return false;
        }
        level = child;
    }
    return true;
}

} // namespace

bool IsAValidQuery(const Schema& schema, ComponentIterator first, ComponentIterator end)
{
    if (schema.name != "Root" || first == end)
    {
        LogError(" No root or empty query\n");
        return false;
    }
    return AreLevelsValid(schema, first, end);
}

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
                // splice moves the child's results onto the end without copying them, keeping
                // depth-first order.
                result.splice(result.end(), ExecuteQuery(child, *level, next, end));
            }
        }
        // MoveNext comes after the child's subtree is finished, so each child is fully searched
        // before its next sibling is made.
        children->MoveNext();
    }
    return result;
}

} // namespace zu::dlvo::query
