#pragma once

#include "export/outputs/fbx/FbxValue.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// A write that cannot be completed: an offset past the 32-bit range of the format, or a stream error.
class FbxWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Whether a node that gets no children still opens its nested scope (binary: an empty nested list closed
// by the null record; text: "{ }").
enum class NodeScope
{
    // Only a node with children or without properties: a value such as "Version: 232" has none.
    WhenNeeded,
    // Always: every object record, as SDK files write it, also when it has no children. assimp refuses an
    // object without its scope ("expected compound scope") and drops what hangs on it.
    Always,
};

// Receives the document as a stream of nested nodes, so a writer never holds the whole document. Object
// names are given as (class, name) and each sink joins them in its own form.
class FbxNodeSink
{
public:
    virtual ~FbxNodeSink() = default;

    virtual void BeginNode(std::string_view name, const std::vector<FbxValue>& properties,
                           NodeScope scope) = 0;
    virtual void EndNode() = 0;
    // Writes what the format puts after the last top-level node; throws FbxWriteError on failure.
    virtual void Finish() = 0;

    // "name\x00\x01Class" in binary, "Class::name" in text.
    virtual std::string ObjectName(std::string_view objectClass, std::string_view name) const = 0;
    virtual bool IsBinary() const = 0;

    void BeginNode(std::string_view name, const std::vector<FbxValue>& properties)
    {
        BeginNode(name, properties, NodeScope::WhenNeeded);
    }
    // A record below Objects.
    void BeginObject(std::string_view name, const std::vector<FbxValue>& properties)
    {
        BeginNode(name, properties, NodeScope::Always);
    }
    // A node without children.
    void Leaf(std::string_view name, const std::vector<FbxValue>& properties)
    {
        BeginNode(name, properties);
        EndNode();
    }
};

} // namespace zu::dlvo::exporter::fbx
