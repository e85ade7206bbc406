#pragma once

#include "query/DirectoryNode.h"
#include "query/HerdFileNode.h"
#include "query/SampleHandleNode.h"
#include "query/TakeDataNode.h"
#include "query/TakeFileNode.h"

namespace zu::dlvo::query
{

// The process-wide prototype of a node kind, holding an empty value; it only makes nodes of its kind.
template <class NodeKind>
const NodeKind& GetSchemaPrototype()
{
    static const NodeKind prototype{};
    return prototype;
}

} // namespace zu::dlvo::query
