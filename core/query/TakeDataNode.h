#pragma once

#include "query/ConcreteNode.h"
#include "query/TakeHandle.h"

namespace zu::dlvo::query
{

// The take handle of one take file; it has no children.
class TakeDataNode : public ConcreteNode<TakeDataNode, TakeHandle, ITakeHandle>
{
public:
    using ConcreteNode::ConcreteNode;

    // The handle, whose cache consumers fill through GetTake.
    TakeHandle& GetHandle() { return value_; }

protected:
    NodeEnumeratorPtr DoGetChildren(const INode&) const override { return nullptr; }
};

} // namespace zu::dlvo::query
