/*
 * Builds the default registry with the text format under "usda" and "usd", plus the Alembic writer
 * when the build defines its flag, and hands out one shared instance of it.
 */
#include "FileFormatRegistry.h"
#include "UsdaFileFormat.h"

namespace zu::usd
{

FileFormatRegistry CreateDefaultFileFormatRegistry()
{
    FileFormatRegistry registry;
    registry.Register({"usda"}, std::make_shared<UsdaFileFormat>("usda"));
    registry.Register({"usd"}, std::make_shared<UsdaFileFormat>("usd"));
#if defined(ZU_USD_WITH_ALEMBIC_FORMAT)
    RegisterAlembicFileFormat(registry);
#endif
    return registry;
}

std::shared_ptr<const FileFormatRegistry> GetDefaultFileFormatRegistry()
{
    // A function-local static is initialised once, thread-safely, on the first call, and every
    // caller then gets the same pointer.
    static const auto registry =
        std::make_shared<const FileFormatRegistry>(CreateDefaultFileFormatRegistry());
    return registry;
}

} // namespace zu::usd
