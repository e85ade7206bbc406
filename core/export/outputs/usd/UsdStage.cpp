#include "export/outputs/usd/UsdStage.h"

#include <algorithm>

namespace zu::dlvo::exporter::usd
{

PrimSpec* Stage::DefinePrim(std::string_view path, std::string_view typeName)
{
    if (path.size() < 2 || path.front() != '/' || path.find('/', 1) != std::string_view::npos)
    {
        return nullptr;
    }
    const std::string_view name = path.substr(1);
    auto& prims = rootLayer_.rootPrims;
    const auto found = std::find_if(prims.begin(), prims.end(),
                                    [name](const PrimSpec& prim) { return prim.GetName() == name; });
    if (found != prims.end())
    {
        return &*found;
    }
    return &prims.emplace_back(std::string(typeName), std::string(name));
}

} // namespace zu::dlvo::exporter::usd
