#pragma once

#include "query/ConcreteNode.h"

#include <filesystem>

namespace zu::dlvo::query
{

// A folder (or a stray file) of the recordings folder; its children are the entries of the folder.
class DirectoryNode
    : public ConcreteNode<DirectoryNode, std::filesystem::directory_entry, std::filesystem::directory_entry>
{
public:
    using ConcreteNode::ConcreteNode;

protected:
    // Null when the path is no folder or cannot be listed; a failure while listing later on throws.
    NodeEnumeratorPtr DoGetChildren(const INode& prototype) const override;
};

} // namespace zu::dlvo::query
