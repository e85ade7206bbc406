#pragma once

#include <map>
#include <string>

namespace zu::fbx
{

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

} // namespace zu::fbx
