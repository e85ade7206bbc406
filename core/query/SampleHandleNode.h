#pragma once

#include "io/SampleHandle.h"
#include "query/ConcreteNode.h"

#include <memory>

namespace zu::dlvo::query
{

// One recorded sample of a recording file; it has no children.
class SampleHandleNode : public ConcreteNode<SampleHandleNode, io::SampleHandle, io::SampleHandle>
{
public:
    using ConcreteNode::ConcreteNode;

    // Keeps the sample's source alive as long as the node, since the handle only points at it.
    void KeepSource(std::shared_ptr<io::SampleSource> source) { source_ = std::move(source); }

protected:
    NodeEnumeratorPtr DoGetChildren(const INode&) const override { return nullptr; }

private:
    std::shared_ptr<io::SampleSource> source_;
};

} // namespace zu::dlvo::query
