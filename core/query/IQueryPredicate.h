#pragma once

#include <string_view>

namespace zu::dlvo::query
{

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

} // namespace zu::dlvo::query
