/*
 * Holds the FBX writers by index and answers lookups, treating any out-of-range index as absent.
 */
#include "export/fbx/FbxIOPluginRegistry.h"

namespace zu::fbx
{

FbxIOPluginRegistry FbxIOPluginRegistry::Standard()
{
    FbxIOPluginRegistry registry;
    registry.Add({"FBX binary (*.fbx)", true, FbxWriterKind::Binary});
    registry.Add({"FBX ascii (*.fbx)", true, FbxWriterKind::Ascii});
    // The binary writer, added first at index 0, is the native one.
    registry.SetNativeWriterFormat(0);
    return registry;
}

const FbxWriterEntry* FbxIOPluginRegistry::Writer(int index) const
{
    // Both bounds are checked before the cast, so a negative index cannot wrap to a large size_t.
    if (index < 0 || index >= GetWriterFormatCount())
        return nullptr;
    return &writers_[static_cast<size_t>(index)];
}

bool FbxIOPluginRegistry::WriterIsFBX(int index) const
{
    const FbxWriterEntry* writer = Writer(index);
    // An unknown index counts as not FBX.
    return writer && writer->isFbx;
}

std::string FbxIOPluginRegistry::GetWriterFormatDescription(int index) const
{
    const FbxWriterEntry* writer = Writer(index);
    return writer ? writer->description : std::string();
}

} // namespace zu::fbx
