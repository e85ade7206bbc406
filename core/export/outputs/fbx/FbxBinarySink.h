#pragma once

#include "export/outputs/fbx/FbxNodeSink.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace zu::dlvo::exporter::fbx
{

// FBX 7.4 binary: header, nodes with 32-bit end offsets, a null record after every nested list and after
// the top level, and the fixed footer. Bytes are collected in a buffer that is flushed in large blocks; a
// node's end offset is patched in the buffer, or, for the few nodes whose header was flushed already, in
// the stream at the end. Time and memory stay linear in the document.
class FbxBinarySink final : public FbxNodeSink
{
public:
    // The largest offset the format's 32-bit fields hold.
    static constexpr uint64_t kMaxOffset = 0xFFFFFFFFu;

    // The stream must be seekable; compressArrays deflates arrays of more than a few values. Any offset
    // past offsetLimit (at most kMaxOffset; lower only to test the failure) throws FbxWriteError instead
    // of wrapping.
    FbxBinarySink(std::ostream& out, bool compressArrays, uint64_t offsetLimit = kMaxOffset);

    using FbxNodeSink::BeginNode;
    void BeginNode(std::string_view name, const std::vector<FbxValue>& properties, NodeScope scope) override;
    void EndNode() override;
    void Finish() override;
    std::string ObjectName(std::string_view objectClass, std::string_view name) const override;
    bool IsBinary() const override { return true; }

    static constexpr uint32_t kVersion = 7400;

private:
    struct OpenNode
    {
        uint64_t headerOffset;
        bool hasChildren;
        bool scoped; // opens its nested scope even without children
    };
    struct Patch
    {
        uint64_t offset;
        uint32_t value;
    };

    uint64_t Offset() const { return flushedBytes_ + buffer_.size(); }
    void Append(const void* data, size_t size);
    template <class T>
    void AppendScalar(T value)
    {
        Append(&value, sizeof value);
    }
    void AppendProperty(const FbxValue& value);
    template <class T>
    void AppendArray(char code, const std::vector<T>& values);
    void PatchOffset(uint64_t offset, uint32_t value);
    void FlushIfLarge();
    void Flush();
    void AppendNullRecord();
    uint32_t CheckedOffset(uint64_t offset) const;

    std::ostream& out_;
    bool compressArrays_;
    uint64_t offsetLimit_;
    std::vector<uint8_t> buffer_;
    uint64_t flushedBytes_ = 0;
    std::vector<OpenNode> open_;
    std::vector<Patch> deferredPatches_;
};

} // namespace zu::dlvo::exporter::fbx
