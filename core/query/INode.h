#pragma once

#include "utility/IEnumerator.h"

#include <any>
#include <memory>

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
    bool SupportsPredicate(const PredicatePtr& predicate) const { return DoSupportsPredicate(predicate); }
    // The children of the next level, made by the prototype of that level; null when there are none.
    NodeEnumeratorPtr GetChildren(const INode& prototype) const { return DoGetChildren(prototype); }
    // A new node of this node's kind holding the value.
    virtual NodePtr CreateNode(std::any value) const = 0;

protected:
    virtual bool DoEvaluate(const PredicatePtr& predicate) const = 0;
    virtual bool DoSupportsPredicate(const PredicatePtr& predicate) const = 0;
    virtual NodeEnumeratorPtr DoGetChildren(const INode& prototype) const = 0;
};

} // namespace zu::dlvo::query
