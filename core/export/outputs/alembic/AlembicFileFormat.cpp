#include "export/outputs/alembic/AlembicFileFormat.h"

#include "export/outputs/alembic/ArchiveFile.h"
#include "export/outputs/alembic/ArchiveLayout.h"
#include "export/outputs/alembic/CameraArchive.h"
#include "export/outputs/alembic/LayerCameraInput.h"

#include <memory>

namespace zu::dlvo::exporter::alembic
{

bool AlembicFileFormat::WriteToStream(const usd::Layer& layer, std::ostream& out) const
{
    const auto input = CameraArchiveInputFromLayer(layer);
    if (!input)
    {
        return false;
    }
    return WriteArchiveToStream(LayOutArchive(BuildCameraArchive(*input)), out);
}

void RegisterAlembicFileFormat(usd::FileFormatRegistry& registry)
{
    registry.Register({"abc"}, std::make_shared<AlembicFileFormat>());
}

} // namespace zu::dlvo::exporter::alembic
