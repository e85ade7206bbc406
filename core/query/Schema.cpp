/*
 * Builds the fixed tree of levels a query walks down. Each Schema names a level, points at a
 * static prototype node of the kind standing there, and owns its child levels keyed by name. The
 * default tree is built once and then shared read-only.
 */
#include "query/Schema.h"

#include "query/NodeKinds.h"

namespace zu::dlvo::query
{

const Schema* Schema::FindChild(std::string_view level) const
{
    const auto found = children.find(level);
    return found == children.end() ? nullptr : found->second.get();
}

Schema& Schema::AddChild(std::string childName, const INode* childPrototype)
{
    auto child = std::make_unique<Schema>();
    child->name = childName;
    child->prototype = childPrototype;
    // Adding a name that already exists replaces the earlier subtree and destroys it.
    auto& slot = children[std::move(childName)];
    slot = std::move(child);
    return *slot;
}

namespace
{

// The process-wide prototype of a node kind, holding an empty value; it only makes nodes of its kind.
template <class NodeKind>
const NodeKind& GetSchemaPrototype()
{
    static const NodeKind prototype{};
    return prototype;
}

Schema BuildDefaultSchema()
{
    const INode* directory = &GetSchemaPrototype<DirectoryNode>();
    Schema root;
    root.name = "Root";
    Schema& session = root.AddChild("Project", directory).AddChild("Session", directory);

    // Project and Session are shared; below Session the tree splits into the media-file branch
    // here and the take branch below, each ending in a Data level.
    session.AddChild("MediaSourceType", directory)
        .AddChild("MediaId", directory)
        .AddChild("File", &GetSchemaPrototype<HerdFileNode>())
        .AddChild("Data", &GetSchemaPrototype<SampleHandleNode>());

    session.AddChild("Take", directory)
        .AddChild("File", &GetSchemaPrototype<TakeFileNode>())
        .AddChild("Data", &GetSchemaPrototype<TakeDataNode>());
    return root;
}

} // namespace

const Schema& GetDefaultSchema()
{
    static const Schema schema = BuildDefaultSchema();
    return schema;
}

} // namespace zu::dlvo::query
