#pragma once

#include "query/INode.h"

#include <any>
#include <memory>
#include <utility>

namespace zu::dlvo::query
{

// Walks an iterator range and makes a node of the prototype's kind for the element it stands on. Keeper
// holds what the iterators read from (a sample source) for as long as the enumerator lives.
// ValueOf(iterator) gives the std::any that the prototype turns into a node.
template <class Iterator, class ValueOf>
class ConcreteEnumerator : public NodeEnumerator
{
public:
    ConcreteEnumerator(const INode& prototype, Iterator begin, Iterator end,
                       std::shared_ptr<void> keeper = {})
        : prototype_(prototype), current_(begin), begin_(std::move(begin)), end_(std::move(end)),
          keeper_(std::move(keeper))
    {
    }

    bool MoveNext() override
    {
        if (current_ == end_)
        {
            return false;
        }
        ++current_;
        return current_ != end_;
    }

    NodePtr Current() override
    {
        if (current_ == end_)
        {
            return nullptr;
        }
        return prototype_.CreateNode(ValueOf{}(current_));
    }

    // A directory listing is read once: its copies share one position, so this does not restart it.
    void Reset() override { current_ = begin_; }

private:
    const INode& prototype_;
    Iterator current_;
    Iterator begin_;
    Iterator end_;
    std::shared_ptr<void> keeper_;
};

// Stands on one value until the first MoveNext.
template <class Value>
class FakeEnumerator : public NodeEnumerator
{
public:
    FakeEnumerator(const INode& prototype, Value value) : prototype_(prototype), value_(std::move(value)) {}

    bool MoveNext() override
    {
        done_ = true;
        return false;
    }

    NodePtr Current() override { return done_ ? nullptr : prototype_.CreateNode(std::any(value_)); }

    // The one value is handed out once.
    void Reset() override {}

private:
    const INode& prototype_;
    Value value_;
    bool done_ = false;
};

} // namespace zu::dlvo::query
