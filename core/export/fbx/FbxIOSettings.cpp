/*
 * Looks up a switch by key and falls back to the caller's default when it was never set.
 */
#include "export/fbx/FbxIOSettings.h"

namespace zu::fbx
{

bool FbxIOSettings::GetBoolProp(const std::string& key, bool defaultValue) const
{
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

} // namespace zu::fbx
