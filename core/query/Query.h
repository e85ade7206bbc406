#pragma once

#include "zu/utility/IEnumerator.h"

#include <algorithm>
#include <any>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a query is made of: the nodes it walks, the predicates that filter them and the levels of the walk.
namespace zu::dlvo::query
{

class IQueryPredicate;
class INode;

using NodePtr = std::shared_ptr<INode>;
using NodeEnumerator = utility::IEnumerator<NodePtr>;
using NodeEnumeratorPtr = std::shared_ptr<NodeEnumerator>;
using PredicatePtr = std::shared_ptr<const IQueryPredicate>;

// A filter of one query level. Predicates are immutable once made and shared by the queries using them.
class IQueryPredicate
{
public:
    virtual ~IQueryPredicate() = default;
    virtual std::string_view GetName() const = 0;
    virtual std::string_view GetDescription() const = 0;
};

// A predicate on the values of one node kind; a node evaluates only the predicates typed on its own
// predicate type.
template <class T>
class ITypedPredicate : public IQueryPredicate
{
public:
    virtual bool Evaluate(const T& value) const = 0;
};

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
