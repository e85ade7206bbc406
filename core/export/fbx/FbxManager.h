#pragma once

#include "export/fbx/FbxIOPluginRegistry.h"
#include "export/fbx/FbxIOSettings.h"

#include <memory>

namespace zu::fbx
{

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

} // namespace zu::fbx
