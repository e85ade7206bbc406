#pragma once

#include <string>
#include <vector>

namespace zu::fbx
{

enum class FbxWriterKind
{
    Binary,
    Ascii,
};

struct FbxWriterEntry
{
    std::string description;
    bool isFbx = true;
    FbxWriterKind kind = FbxWriterKind::Binary;
};

// The writers an exporter can be initialised with, by index. The standard registry holds "FBX binary
// (*.fbx)" (index 0, the native writer) and "FBX ascii (*.fbx)" (index 1); tests may build their own.
class FbxIOPluginRegistry
{
public:
    static FbxIOPluginRegistry Standard();

    void Add(FbxWriterEntry entry) { writers_.push_back(std::move(entry)); }
    void SetNativeWriterFormat(int index) { native_ = index; }

    int GetWriterFormatCount() const { return static_cast<int>(writers_.size()); }
    bool WriterIsFBX(int index) const;
    // Empty for an index out of range.
    std::string GetWriterFormatDescription(int index) const;
    int GetNativeWriterFormat() const { return native_; }
    // Null for an index out of range.
    const FbxWriterEntry* Writer(int index) const;

private:
    std::vector<FbxWriterEntry> writers_;
    int native_ = 0;
};

} // namespace zu::fbx
