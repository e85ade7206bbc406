#pragma once

#include "query/ConcreteNode.h"

#include <filesystem>

namespace zu::dlvo::query
{

// A take file; its one child is the take handle of the file.
class TakeFileNode
    : public ConcreteNode<TakeFileNode, std::filesystem::directory_entry, std::filesystem::directory_entry>
{
public:
    using ConcreteNode::ConcreteNode;

protected:
    // Null for a missing path or one that is no regular file; std::filesystem::filesystem_error when the
    // file's status cannot be read for another reason.
    NodeEnumeratorPtr DoGetChildren(const INode& prototype) const override;
};

} // namespace zu::dlvo::query
