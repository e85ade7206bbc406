#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zu::dlvo::exporter::fbx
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

// Named boolean switches of an export ("Export|AdvOptGrp|Fbx|Animation", ...). A switch never set reads
// as its default.
class FbxIOSettings
{
public:
    explicit FbxIOSettings(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetBoolProp(const std::string& key, bool value) { values_[key] = value; }
    bool GetBoolProp(const std::string& key, bool defaultValue) const;

    // Deflates the larger arrays of binary files.
    static constexpr const char* kCompressArrays = "Export|AdvOptGrp|Fbx|CompressArrays";

private:
    std::string name_;
    std::map<std::string, bool> values_;
};

// Holds what the scenes and exporters of one export share: the writer registry and the IO settings.
class FbxManager
{
public:
    // A manager with the standard registry.
    static std::unique_ptr<FbxManager> Create();
    // A manager with a registry of the caller's choice (tests drop or replace writers).
    static std::unique_ptr<FbxManager> Create(FbxIOPluginRegistry registry);

    const FbxIOPluginRegistry& GetIOPluginRegistry() const { return registry_; }
    void SetIOSettings(std::unique_ptr<FbxIOSettings> settings) { settings_ = std::move(settings); }
    FbxIOSettings* GetIOSettings() const { return settings_.get(); }

private:
    explicit FbxManager(FbxIOPluginRegistry registry) : registry_(std::move(registry)) {}

    FbxIOPluginRegistry registry_;
    std::unique_ptr<FbxIOSettings> settings_;
};

} // namespace zu::dlvo::exporter::fbx
