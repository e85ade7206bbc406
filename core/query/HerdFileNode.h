#pragma once

#include "query/ConcreteNode.h"

#include <filesystem>

namespace zu::dlvo::query
{

// A recording file; its children are its samples in file order.
class HerdFileNode
    : public ConcreteNode<HerdFileNode, std::filesystem::directory_entry, std::filesystem::directory_entry>
{
public:
    using ConcreteNode::ConcreteNode;

protected:
    // Reads through the process-wide source of the file; a file that cannot be read has no samples.
    NodeEnumeratorPtr DoGetChildren(const INode& prototype) const override;
};

} // namespace zu::dlvo::query
