/*
 * Creates managers behind a unique_ptr, with the standard writer registry unless the caller
 * supplies one.
 */
#include "export/fbx/FbxManager.h"

namespace zu::fbx
{

std::unique_ptr<FbxManager> FbxManager::Create()
{
    return Create(FbxIOPluginRegistry::Standard());
}

std::unique_ptr<FbxManager> FbxManager::Create(FbxIOPluginRegistry registry)
{
    return std::unique_ptr<FbxManager>(new FbxManager(std::move(registry)));
}

} // namespace zu::fbx
