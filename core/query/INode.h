#pragma once

#include "zu/utility/IEnumerator.h"

#include <algorithm>
#include <any>
#include <memory>
#include <vector>

namespace zu::dlvo::query
{

class IQueryPredicate;
class INode;

using NodePtr = std::shared_ptr<INode>;
using NodeEnumerator = utility::IEnumerator<NodePtr>;
using NodeEnumeratorPtr = std::shared_ptr<NodeEnumerator>;
using PredicatePtr = std::shared_ptr<const IQueryPredicate>;

// One thing found at a level of the recordings folder. The public operations forward to the Do...
// operations, which each node kind implements.
class INode
{
public:
    virtual ~INode() = default;

    bool Evaluate(const PredicatePtr& predicate) const { return DoEvaluate(predicate); }
    // Whether every predicate holds; a null one never does.
    bool MatchesAll(const std::vector<PredicatePtr>& predicates) const { return DoMatchesAll(predicates); }
    bool SupportsPredicate(const PredicatePtr& predicate) const { return DoSupportsPredicate(predicate); }
    // The children of the next level, made by the prototype of that level; null when there are none.
    NodeEnumeratorPtr GetChildren(const INode& prototype) const { return DoGetChildren(prototype); }
    // A new node of this node's kind holding the value.
    virtual NodePtr CreateNode(std::any value) const = 0;

protected:
    virtual bool DoEvaluate(const PredicatePtr& predicate) const = 0;
    virtual bool DoSupportsPredicate(const PredicatePtr& predicate) const = 0;
    virtual NodeEnumeratorPtr DoGetChildren(const INode& prototype) const = 0;
    // Each predicate in turn; a node whose value reads its data may read it once for all of them.
    virtual bool DoMatchesAll(const std::vector<PredicatePtr>& predicates) const
    {
        return std::all_of(predicates.begin(), predicates.end(),
                           [this](const PredicatePtr& predicate)
                           { return predicate != nullptr && DoEvaluate(predicate); });
    }
};

} // namespace zu::dlvo::query
