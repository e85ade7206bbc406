/*
 * Builds the standard writer registry, looks writers up by index and reads boolean IO switches;
 * managers are created only through the factory functions.
 */
#include "export/outputs/fbx/FbxManager.h"

namespace zu::dlvo::exporter::fbx
{

FbxIOPluginRegistry FbxIOPluginRegistry::Standard()
{
    FbxIOPluginRegistry registry;
    // Binary is added first, so it gets index 0 and is the native writer; ascii gets index 1.
    registry.Add({"FBX binary (*.fbx)", true, FbxWriterKind::Binary});
    registry.Add({"FBX ascii (*.fbx)", true, FbxWriterKind::Ascii});
    registry.SetNativeWriterFormat(0);
    return registry;
}

const FbxWriterEntry* FbxIOPluginRegistry::Writer(int index) const
{
    // A negative or too-large index gives null, which the description and FBX checks turn into an
    // empty string and false.
    if (index < 0 || index >= GetWriterFormatCount())
    {
        return nullptr;
    }
    return &writers_[static_cast<size_t>(index)];
}

bool FbxIOPluginRegistry::WriterIsFBX(int index) const
{
    const FbxWriterEntry* writer = Writer(index);
    return writer && writer->isFbx;
}

std::string FbxIOPluginRegistry::GetWriterFormatDescription(int index) const
{
    const FbxWriterEntry* writer = Writer(index);
    return writer ? writer->description : std::string();
}

bool FbxIOSettings::GetBoolProp(const std::string& key, bool defaultValue) const
{
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

std::unique_ptr<FbxManager> FbxManager::Create()
{
    return Create(FbxIOPluginRegistry::Standard());
}

std::unique_ptr<FbxManager> FbxManager::Create(FbxIOPluginRegistry registry)
{
    // Uses new because make_unique cannot reach the private constructor.
    return std::unique_ptr<FbxManager>(new FbxManager(std::move(registry)));
}

} // namespace zu::dlvo::exporter::fbx
