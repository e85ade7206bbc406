/*
 * Builds the registry of stage file formats and hands out one shared, read-only instance of it.
 */
#include "export/StageFormatRegistry.h"

#include "export/outputs/alembic/AlembicFileFormat.h"
#include "export/outputs/usd/UsdaText.h"

namespace zu::dlvo::exporter
{

usd::FileFormatRegistry CreateStageFormatRegistry()
{
    usd::FileFormatRegistry registry;
    usd::RegisterUsdaFileFormat(registry);
    alembic::RegisterAlembicFileFormat(registry);
    return registry;
}

std::shared_ptr<const usd::FileFormatRegistry> GetStageFormatRegistry()
{
    // A function-local static is initialised once, with concurrent first calls waiting for it, so
    // every caller shares the same registry.
    static const auto registry = std::make_shared<const usd::FileFormatRegistry>(CreateStageFormatRegistry());
    return registry;
}

} // namespace zu::dlvo::exporter
