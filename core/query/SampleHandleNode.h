#pragma once

#include "io/SampleHandle.h"
#include "query/ConcreteNode.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zu::dlvo::query
{

// One recorded sample of a recording file; it has no children. Its predicates read the sample through a
// passing copy of the handle, once for all of a level's predicates, so the handles a query's result keeps
// hold no header: a long take's result would otherwise keep 1 KB per sample for the whole export.
class SampleHandleNode : public ConcreteNode<SampleHandleNode, io::SampleHandle, io::SampleHandle>
{
public:
    using ConcreteNode::ConcreteNode;

    // Keeps the sample's source alive as long as the node, since the handle only points at it.
    void KeepSource(std::shared_ptr<io::SampleSource> source) { source_ = std::move(source); }

protected:
    NodeEnumeratorPtr DoGetChildren(const INode&) const override { return nullptr; }
    bool DoEvaluate(const PredicatePtr& predicate) const override
    {
        return EvaluateOn(io::SampleHandle(value_), predicate);
    }
    bool DoMatchesAll(const std::vector<PredicatePtr>& predicates) const override
    {
        const io::SampleHandle passing(value_);
        return std::all_of(predicates.begin(), predicates.end(),
                           [&passing](const PredicatePtr& predicate)
                           { return predicate != nullptr && EvaluateOn(passing, predicate); });
    }

private:
    std::shared_ptr<io::SampleSource> source_;
};

} // namespace zu::dlvo::query
