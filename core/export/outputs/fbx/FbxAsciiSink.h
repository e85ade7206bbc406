#pragma once

#include "export/outputs/fbx/FbxNodeSink.h"

#include <ostream>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// FBX 7.4 text: "; FBX 7.4.0 project file", nodes as "Name: values" with tab-indented "{ ... }" blocks,
// arrays as "*N { a: ... }". Written straight to the stream.
class FbxAsciiSink final : public FbxNodeSink
{
public:
    explicit FbxAsciiSink(std::ostream& out);

    using FbxNodeSink::BeginNode;
    void BeginNode(std::string_view name, const std::vector<FbxValue>& properties, NodeScope scope) override;
    void EndNode() override;
    void Finish() override;
    std::string ObjectName(std::string_view objectClass, std::string_view name) const override;
    bool IsBinary() const override { return false; }

private:
    struct OpenNode
    {
        bool hasChildren;
        bool scoped; // opens its nested scope even without children
    };

    void OpenBlockOfParent();
    void Indent(size_t depth);
    void WriteValue(const FbxValue& value);
    template <class T>
    void WriteArray(const std::vector<T>& values);
    void WriteNumber(double value);
    void WriteNumber(float value);

    std::ostream& out_;
    std::vector<OpenNode> open_;
};

} // namespace zu::dlvo::exporter::fbx
