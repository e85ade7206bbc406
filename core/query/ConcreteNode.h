#pragma once

#include "query/INode.h"
#include "query/IQueryPredicate.h"

#include <any>
#include <memory>
#include <utility>

namespace zu::dlvo::query
{

// A node holding a value of type T.
template <class T>
class TypedNode : public INode
{
public:
    TypedNode() = default;
    explicit TypedNode(T value) : value_(std::move(value)) {}

    const T& GetValue() const { return value_; }

protected:
    T value_{};
};

// The node kind N with value type T, evaluating the predicates typed on P. N itself only finds its
// children.
template <class N, class T, class P>
class ConcreteNode : public TypedNode<T>
{
public:
    using TypedNode<T>::TypedNode;

    // std::bad_any_cast for a value of another type.
    NodePtr CreateNode(std::any value) const override
    {
        return std::make_shared<N>(std::any_cast<T>(std::move(value)));
    }

protected:
    bool DoEvaluate(const PredicatePtr& predicate) const override
    {
        return EvaluateOn(this->value_, predicate);
    }

    // The predicate on the given value, which need not be the node's own.
    static bool EvaluateOn(const P& value, const PredicatePtr& predicate)
    {
        const auto* typed = dynamic_cast<const ITypedPredicate<P>*>(predicate.get());
        return typed != nullptr && typed->Evaluate(value);
    }

    bool DoSupportsPredicate(const PredicatePtr& predicate) const override
    {
        return dynamic_cast<const ITypedPredicate<P>*>(predicate.get()) != nullptr;
    }
};

} // namespace zu::dlvo::query
